// How a crew's work starts, completes and is cancelled.
#include "game/cars/garage.h"
#include "game/cars/work_results.h"
#include "game/core/actor_search.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/my_config.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/store.h"
#include "game/screen/fukidashi.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/staff.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

constexpr int BALLOON_TIME = 20;
constexpr int AURA_BALLOON_DELAY = 5;

void BeginDevelopment(Group& crew) {
    crew.devCarParts_.Fill(0);
    crew.devCarParts_[0] = 1;

    const Ref<Character> driver = crew.GetDriver();
    if (!driver || driver->auraLevel_ == -1) return;
    driver->UseAura(Character::USEAURA_DEVELOP);
    if (const Ref<Human> figure = app::SearchHuman(driver->id_)) {
        figure->SetFukidashi(app::FUKIDASHI_AURA_PUT, BALLOON_TIME, AURA_BALLOON_DELAY, 0);
    }
}

/// Work is a chance to learn.
void OfferStudy(Group& crew) {
    app::SetPutSkillTrigger(RefOf(crew), {SkillData::ID_STUDY});
}

/// Takes back from the stored specs the share that level, grade and tuning add once the car leaves development, so
/// that the car keeps the figures it showed.
void EndDevelopment(Car& car) {
    if (car.devExSpeck_) {
        for (int id = 0; id < car.devExSpeck_.Length(); id++) {
            car.speck_[id] -= car.devExSpeck_[id];
        }
    }
    car.ChangeState(Car::STATE_NORMAL);
}

/// Returns the specs as they stood before the gains that were only for show were taken back.
Array<int> FinishCar(Car& car) {
    const Array<int> shown(CarData::SPECK_END);
    for (int id = 0; id < shown.Length(); id++) {
        shown[id] = car.GetSpeck(id, false, true);
    }
    EndDevelopment(car);
    return shown;
}

void CompleteDevelopment(Group& crew) {
    const Ref<Car> car = crew.car_;
    const Ref<SubForm> window = Make<SubForm>(TYPE_DEVELOPED_MACHINE);
    window->list4_ = FinishCar(*car);
    window->arg1_ = crew.id_;
    crew.ResetWork(true);

    SaveInt(SAVEI_TALK_CHARA) = crew.GetMainTalkChara();
    app::ExecEvent(EVENT_DEVCAR_DONE, app::LT(car->name_));
    app::Push(window);
    SaveInt(SAVEI_DEVCAR_COUNT)++;
    if (!app::CheckAlreadyEvent(EVENT_FIRST_CAR_DONE)) app::ExecEvent(EVENT_FIRST_CAR_DONE);
    if (!app::CheckAlreadyEvent(EVENT_SECOND_CAR_DONE) && app::GetCars().Size() >= 2) {
        app::ExecEvent(EVENT_SECOND_CAR_DONE);
    }
    App().history_->MakeCar(*car, crew);
}

void ReleaseSale(ItemData& item) {
    item.saleLock_ = false;
    const int waiting = std::exchange(item.saleNum_, 0);
    if (waiting > 0) item.AddShopSale(true, waiting);
}

void CompleteResearch(Group& crew) {
    ItemData& item = *App().itemData_[crew.mecResearchItem_];
    item.ChangeState(ItemData::STATE_COMPLETE);
    crew.ResetWork(true);
    if (item.saleLockTo_) ReleaseSale(*item.saleLockTo_);
    SaveInt(SAVEI_RESEARCH_COUNT)++;
    App().history_->Research(item, crew);
}

void CompleteRepair(Group& crew) {
    crew.ResetWork(true);
    if (crew.repair_ == crew.car_) crew.repair_ = nullptr;
    for (const Ref<Character>& member : crew.GetMembers()) {
        const Ref<Human> figure = app::SearchHuman(member->id_);
        if (!figure || figure->GetFukidashi() != app::FUKIDASHI_NONE) continue;
        figure->SetFukidashi(app::FUKIDASHI_REPAIR_FIN, BALLOON_TIME, 0, 0);
        break;
    }
}

/// Mend: a background save can wait for the result's window and be given up, so a result that is applied as its
/// window opens is written at once with the freed crew: quitting while it plays keeps the gain with what it cost.
void SaveWithTheResult() {
    if (!MyConfig::AUTOSAVE_DISABLE) App().SaveGame(false, true);
}

void CompleteTuning(Group& crew) {
    app::OpenTuningResult(crew);
    crew.ResetWork(true);
    SaveWithTheResult();
}

// An analysis is applied by its window.

void CompleteAnalysis(Group& crew) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_ANALYSIS);
    window->group_ = RefOf(crew);
    window->car_ = crew.car_;
    app::Push(window);
    crew.ResetWork(true);
}

void CompleteEvolution(Group& crew) {
    app::OpenEvolutionResult(crew);
    crew.ResetWork(true);
    SaveWithTheResult();
}

void ReturnMaterial(const DataPack& material) {
    if (const Ref<Parts> parts = material.Get<Parts>()) Store::GetInstance().Add(parts, true);
    if (const Ref<CarKit> kit = material.Get<CarKit>()) Store::GetInstance().Add(kit);
    if (const Ref<Car> car = material.Get<Car>()) App().garage_.Add(car);
}

void CancelEvolution(const Group& crew) {
    if (const Ref<Car> car = crew.mecData_ ? crew.mecData_->Get<Car>() : nullptr) car->ChangeState(Car::STATE_NORMAL);
    if (crew.evolMaterial_) ReturnMaterial(*crew.evolMaterial_);
}

/// A kit goes back into the warehouse. A car without one has been paid for: left in development with no crew, it could
/// never be raced, sold or removed (the garage refuses a car in development and the car lists hide it), so the
/// development ends here and the car stays as far as it has come, with the figures it showed and no gains left over.
void CancelDevelopment(const Group& crew) {
    const Ref<Car> car = crew.car_;
    if (!car) return;
    EndDevelopment(*car);
    car->devExSpeck_ = nullptr;
    if (!car->devKit_) return;
    Store::GetInstance().Add(car->devKit_);
    app::RemoveGarageCar(car);
}

}  // namespace

void Group::SetMechanicWork(int work, int time, bool resetRoomObject) {
    if (work != mecWork_) playMecWorkSe_ = work != MECWORK_NOTHING;
    mecWork_ = work;
    mecTime_ = 0;
    mecLoopCount_ = 0;
    mecMaxTime_ = time;
    mecLastTime_ = app::GetTimeMillis();
    mecProgress_ = 0;
    mecCostPoint_ = 0;
    if (work != MECWORK_NOTHING) mecFrame_ = -1;
    if (work == MECWORK_DEVCAR) BeginDevelopment(*this);
    if (CheckWorkOccupy()) OfferStudy(*this);
    if (resetRoomObject) app::ResetRoomObjects(id_);
}

void Group::ResetWork(bool resetRoomObject) {
    repairWait_ = 0;
    mecWork_ = MECWORK_NOTHING;
    mecLastTime_ = app::GetTimeMillis();
    mecProgress_ = 0;
    mecCostPoint_ = 0;
    mecData_ = nullptr;
    evolMaterial_ = nullptr;
    developTask_.Clear();
    if (resetRoomObject) app::ResetRoomObjects(id_);
}

void Group::CompleteWork() {
    if (mecWork_ == MECWORK_NOTHING) return;
    OfferStudy(*this);
    switch (mecWork_) {
        case MECWORK_DEVCAR:
            CompleteDevelopment(*this);
            break;
        case MECWORK_RESEARCH:
            CompleteResearch(*this);
            break;
        case MECWORK_REPAIR:
            CompleteRepair(*this);
            break;
        case MECWORK_TUNECAR:
            CompleteTuning(*this);
            break;
        case MECWORK_ANALYSIS:
            CompleteAnalysis(*this);
            break;
        case MECWORK_EVOLUTION:
            CompleteEvolution(*this);
            break;
        default:
            break;
    }
    app::AutoSave();
}

void Group::CancelWork() {
    const int refund = mecCostPoint_;
    switch (mecWork_) {
        case MECWORK_DEVCAR:
            CancelDevelopment(*this);
            break;
        case MECWORK_RESEARCH:
            App().itemData_[mecResearchItem_]->ChangeState(ItemData::STATE_FINDED);
            break;
        case MECWORK_EVOLUTION:
            CancelEvolution(*this);
            break;
        case MECWORK_ANALYSIS:
            if (car_) car_->ChangeState(Car::STATE_NORMAL);
            break;
        default:
            break;
    }
    if (refund > 0) app::AddPoint(refund);
    ResetWork(true);
    app::AutoSave();
}

bool Group::CheckWorkCar() const {
    return mecWork_ == MECWORK_DEVCAR || mecWork_ == MECWORK_ANALYSIS || mecWork_ == MECWORK_EVOLUTION;
}

bool Group::CheckWorkOccupy() const {
    return mecWork_ != MECWORK_NOTHING && mecWork_ != MECWORK_REPAIR;
}

bool Group::CanMecWorkSkip() const {
    return mecWork_ == MECWORK_RESEARCH || mecWork_ == MECWORK_TUNECAR || mecWork_ == MECWORK_ANALYSIS ||
           mecWork_ == MECWORK_EVOLUTION;
}

}  // namespace game
