// The crews' work. Developing a car counts ticks; everything else counts real time, and so goes on during a pause.
#include <algorithm>
#include <vector>

#include "framework/render/resource_manager.h"
#include "game/base/actors.h"
#include "game/base/particles.h"
#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int CAR_FRAME_MAX = 100;
/// The last ticks of a development, in which the car stands finished and every gain applies at once.
constexpr int TEST_TICKS = 10;
constexpr int AURA_TICKS = 44;
constexpr int REMARK_FRAMES = 10;

using Remarks = std::array<int, 4>;
constexpr Remarks GOOD_REMARKS = {app::FUKIDASHI_DAISEIKOU, app::FUKIDASHI_EI, app::FUKIDASHI_YOSHI,
                                  app::FUKIDASHI_RAKUSHOU};
constexpr Remarks BAD_REMARKS = {app::FUKIDASHI_SHIMATTA, app::FUKIDASHI_SIPPAI, app::FUKIDASHI_MUZUKASII,
                                 app::FUKIDASHI_ARE};

bool CountsRealTime(int work) {
    return work == Group::MECWORK_RESEARCH || work == Group::MECWORK_REPAIR || work == Group::MECWORK_TUNECAR ||
           work == Group::MECWORK_ANALYSIS || work == Group::MECWORK_EVOLUTION;
}

/// The work completes once the crew has cheered.
void Cheer(Group& crew) {
    if (++crew.mecFrame_ > App().resBody_->seb[RESBODY_W_DEVHAPPY]->GetMaxFrame()) crew.CompleteWork();
}

// ---- Developing a car

/// Asks who takes the car to the wind tunnel or to the test course.
void AskForSpecialist(GameForm& form, const Ref<Group>& crew, int windowType) {
    const Ref<SubForm> window = Make<SubForm>(windowType);
    window->car_ = crew->car_;
    window->carData_ = crew->car_->GetData();
    window->drive_ = crew->car_->GetDrive();
    window->group_ = crew;
    form.Push(window);
}

/// The driver's actor, else the first mechanic's.
Ref<Human> FindWorker(const Group& crew) {
    if (crew.driver_ != -1) {
        if (const Ref<Human> driver = app::SearchHuman(crew.driver_)) return driver;
    }
    return crew.mechanic_.IsEmpty() ? nullptr : app::SearchHuman(crew.mechanic_[0]);
}

/// A gain shows at the moment when the worker's tool strikes.
bool IsMomentForGains(const Group& crew) {
    const Ref<Human> worker = FindWorker(crew);
    if (!worker || crew.mecTime_ >= crew.mecMaxTime_ - TEST_TICKS) return true;
    const int stroke = app::GetBodyFrameDivisor(RESBODY_W_TUNE);
    return worker->frame_ % (2 * stroke) == stroke;
}

void ApplyGain(GameForm& form, Group& crew, const Array<int>& task) {
    const int speck = task[Group::DTASK_TYPE];
    crew.car_->speck_[speck] += task[Group::DTASK_VALUE];

    const int figure = speck == CarData::SPECK_ACCEL ? 1 : speck == CarData::SPECK_CURVE ? 2 : 0;
    form.showCarStatusAdd_[crew.id_][figure] = task[Group::DTASK_VALUE];
    form.showCarStatusFrame_[crew.id_][figure] = 0;
    if (task[Group::DTASK_BONUS] != 0) form.DevelopBonus(crew, task[Group::DTASK_BONUS]);
}

void RunDevelopTasks(GameForm& form, Group& crew) {
    const bool rightMoment = IsMomentForGains(crew);
    for (int index = crew.developTask_.Size() - 1; index >= 0; index--) {
        const Array<int> task = crew.developTask_[index];
        if (--task[Group::DTASK_FRAME] > 0 || !rightMoment) continue;
        crew.developTask_.RemoveElementAt(index);
        ApplyGain(form, crew, task);
    }
}

void Develop(GameForm& form, const Ref<Group>& crew) {
    crew->mecTime_ = std::min(crew->mecTime_ + 1, crew->mecMaxTime_);
    const int ticksLeft = crew->mecMaxTime_ - crew->mecTime_;
    if (ticksLeft == 0) return Cheer(*crew);

    if (crew->mecTime_ == crew->mecMaxTime_ / 2 && HasFinishedFacility(app::CHIP_WIND_TUNNEL)) {
        AskForSpecialist(form, crew, TYPE_EXPERIMENTER_SELECT);
    }
    RunDevelopTasks(form, *crew);

    const Ref<Character> driver = crew->GetDriver();
    if (driver && driver->useAuraType_ == Character::USEAURA_DEVELOP && crew->mecLoopCount_ > AURA_TICKS) {
        driver->useAuraType_ = -1;
    }
    if (ticksLeft == TEST_TICKS) crew->car_->ChangeState(Car::STATE_TEST);
    if (ticksLeft == 1 && HasFinishedFacility(app::CHIP_TEST_COURSE)) {
        crew->car_->ChangeState(Car::STATE_TEST);
        AskForSpecialist(form, crew, TYPE_TESTER_SELECT);
    }
}

/// The members who are free to say something. A driver at work in an aura has the stage alone.
std::vector<Ref<Human>> GetSpeakers(const Group& crew) {
    std::vector<Ref<Human>> speakers;
    const auto add = [&](int chara) {
        const Ref<Human> actor = app::SearchHuman(chara);
        if (actor && actor->GetFukidashi() == app::FUKIDASHI_NONE) speakers.push_back(actor);
    };
    if (crew.driver_ != -1) add(crew.driver_);
    if (!speakers.empty() && crew.GetDriver()->useAuraType_ == Character::USEAURA_DEVELOP) return speakers;
    for (const int mechanic : crew.mechanic_) {
        add(mechanic);
    }
    return speakers;
}

/// Never the same twice in a row; the save slot keeps the last.
void Remark(Human& speaker, const Remarks& remarks, int lastSlot) {
    int choice = 0;
    do {
        choice = Util::Random(static_cast<int>(remarks.size()));
    } while (choice == SaveInt(lastSlot));
    SaveInt(lastSlot) = choice;
    speaker.SetFukidashi(remarks[choice], REMARK_FRAMES, 0, 0);
}

void PuffSmoke(int carX, int carY) {
    const int x = carX - 4 + 2 * Util::Random(5);
    const int y = carY - 2;
    app::AddEffectBlackSmoke(x - 5, y - 5, 5, -1, -1, 2);
    app::AddEffectBlackSmoke(x, y, 5, 1, 1, 2);
    app::AddEffectBlackSmoke(x - 5, y, 5, -1, 1, 2);
    app::AddEffectBlackSmoke(x, y - 5, 5, 1, -1, 2);
}

// ---- Work in real time. Each `Progress` function is true when the work is finished; `elapsed` is the time since the
// crew's work was last counted.

/// The milliseconds since the work was last counted, and counts it up to now; none when the clock has been set back.
int64_t TakeElapsed(Group& crew) {
    const int64_t now = app::GetTimeMillis();
    return std::max<int64_t>(now - std::exchange(crew.mecLastTime_, now), 0);
}

bool Advance(Group& crew, float progress, float max) {
    if (progress > 0) crew.mecProgress_ = std::min(crew.mecProgress_ + progress, max);
    return crew.mecProgress_ >= max;
}

bool ProgressResearch(Group& crew, int64_t elapsed) {
    const ItemData& item = *App().itemData_[crew.mecResearchItem_];
    return Advance(crew, crew.GetResearchProgress(item, elapsed), item.GetResearchProgressMax());
}

bool ProgressTuning(Group& crew, int64_t elapsed) {
    const CarData& body = *App().carData_[crew.mecCar_];
    return Advance(crew, crew.GetTuneProgress(body, crew.mecCarTune_, elapsed),
                   body.GetTuneProgressMax(crew.mecCarTune_));
}

bool ProgressAnalysis(Group& crew, int64_t elapsed) {
    const Car& car = *crew.car_;
    return Advance(crew, crew.GetAnalysisProgress(car, elapsed), car.GetAnalysisProgressMax());
}

bool ProgressCarRepair(Group& crew, int64_t elapsed) {
    Car& car = *crew.car_;
    car.Repair(crew.GetRepairProgress(car, elapsed), true);
    return car.durability_ >= car.GetDurabilityMax();
}

bool IsFitted(const Ref<Parts>& parts) {
    const auto carries = [&](const Ref<Car>& car) { return Util::Search(car->parts_, parts) != -1; };
    return parts && std::ranges::any_of(App().garage_.List(), carries);
}

/// False when what the crew is evolving is gone. A car is fetched back to the crew's stand.
bool HoldEvolvingThing(Group& crew) {
    const DataPack& thing = *crew.mecData_;
    // A pack that holds nothing is gone, rather than read through a null thing and crash the tick.
    if (!thing.data_) return false;
    if (thing.type_ == DataPack::TYPE_CAR) {
        const Ref<Car> car = thing.Get<Car>();
        if (app::SearchGarage(car) == -1) return false;
        if (crew.car_ != car) crew.SetCar(car);
        return car->state_ == Car::STATE_EVOLUTION;
    }
    const Store& store = Store::GetInstance();
    if (thing.type_ == DataPack::TYPE_CARKIT) return store.Search(*thing.Get<CarKit>()) != -1;
    return store.Search(*thing.data_) != -1 || IsFitted(thing.Get<Parts>());
}

bool ProgressEvolution(Group& crew, int64_t elapsed) {
    const Ref<DataPack> thing = crew.mecData_;
    if (!HoldEvolvingThing(crew)) {
        // A pack that holds nothing has no name to read; the popup names nothing rather than crash.
        const String name = thing->data_ ? thing->GetName() : "";
        app::AddPopupMessage(POPUP_CHARA, game::LT("<co=60,100,200><0></co>の進化を中止しました", name));
        crew.CancelWork();
        return false;
    }
    return Advance(crew, crew.GetEvolutionProgress(*thing, elapsed), app::GetEvolutionTime(*thing));
}

bool HasLostItsCar(const Group& crew) {
    if (crew.mecWork_ == Group::MECWORK_ANALYSIS) return !crew.car_ || crew.car_->state_ != Car::STATE_ANALYSIS;
    return crew.mecWork_ == Group::MECWORK_REPAIR && !crew.car_;
}

bool Progress(Group& crew, int64_t elapsed) {
    switch (crew.mecWork_) {
        case Group::MECWORK_RESEARCH:
            return ProgressResearch(crew, elapsed);
        case Group::MECWORK_TUNECAR:
            return ProgressTuning(crew, elapsed);
        case Group::MECWORK_ANALYSIS:
            return ProgressAnalysis(crew, elapsed);
        case Group::MECWORK_REPAIR:
            return ProgressCarRepair(crew, elapsed);
        case Group::MECWORK_EVOLUTION:
            return ProgressEvolution(crew, elapsed);
        default:
            return false;
    }
}

}  // namespace

void GameForm::UpdateGroupWork(bool timeOnly) {
    for (const Ref<Group>& crew : App().groups_) {
        if (timeOnly && !CountsRealTime(crew->mecWork_)) continue;
        crew->carFrame_ = std::min(crew->carFrame_ + 1, CAR_FRAME_MAX);
        crew->mecLoopCount_ = NextCount(crew->mecLoopCount_);
        if (crew->mecWork_ != Group::MECWORK_DEVCAR) {
            ProgressGroupWork(crew, true);
        } else if (crew->GetMemberNum() > 0) {
            Develop(*this, crew);
        }
    }
}

bool GameForm::ProgressGroupWork(Ref<Group> group, bool complete) {
    if (group->GetMemberNum() == 0) return true;
    // Counted for an idle crew too, so that a repair it takes on later starts from here and not from when it fell idle.
    const int64_t elapsed = TakeElapsed(*group);
    if (HasLostItsCar(*group)) {
        group->CancelWork();
        return true;
    }
    if (!Progress(*group, elapsed)) return false;
    if (!complete) return true;

    // An analysis completes at once, as the main screen's progress has it, where the crew's own work would first play
    // the completion animation as the other end-point works do.
    if (group->mecWork_ == Group::MECWORK_ANALYSIS || group->mecWork_ == Group::MECWORK_REPAIR) {
        group->CompleteWork();
    } else {
        Cheer(*group);
    }
    return true;
}

void GameForm::DevelopBonus(Group& group, int bonus) {
    const std::vector<Ref<Human>> speakers = GetSpeakers(group);
    // With nobody free to speak there is no one to draw; the remark is skipped rather than drawn from an empty list.
    if (!speakers.empty()) {
        Human& speaker = *speakers[Util::Random(static_cast<int>(speakers.size()))];
        if (bonus == 1) Remark(speaker, GOOD_REMARKS, SAVEI_DEV_SUCCEED_COMMENT);
        if (bonus == -1) Remark(speaker, BAD_REMARKS, SAVEI_DEV_FAILED_COMMENT);
    }

    const Ref<Human> car = app::SearchCar(group.car_);
    if (!car) return;
    if (bonus == 1) app::AddEffectRepair(ToInt(car->x_) - 4, ToInt(car->y_) - 6, 5, 8, 0);
    if (bonus == -1) PuffSmoke(ToInt(car->x_), ToInt(car->y_));
}

}  // namespace game
