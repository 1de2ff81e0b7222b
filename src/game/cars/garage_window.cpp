// The garage's page of one car, and the two choices of a car for a race that look like it: what they do.
#include "game/cars/garage_window.h"

#include <algorithm>
#include <numeric>

#include "framework/platform/main_panel.h"
#include "game/cars/commands.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/coin_log_types.h"
#include "game/core/data_pack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/screen/time_text.h"
#include "game/screen/toast.h"
#include "game/staff/crew_work_dialogs.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int NAME_LENGTH = 14;
constexpr int COLOR_NITRO_TOAST = app::Opaque(0, 255, 255);

/// `value3_` while a crew works on the car: which of the two buttons has the focus.
constexpr int WORK_BUTTON_CANCEL = 1;

/// Kept as the family's struct in place of the window's `object_`.
struct GarageState {
    /// The window's cars when the composition was opened, which may use some of them up.
    std::vector<Ref<Car>> carsBeforeComposition;
};

/// What is left of an update once a child window has been answered.
enum class Step { GoOn, End };

Step Close(SubForm& form, int result = SubForm::NO_RESULT) {
    form.Pop(result);
    return Step::End;
}

/// The car in the race's slot can be taken out, unless the race is for the hall of fame.
int GetSlotCommand(const SubForm& form, const Ref<Car>& car) {
    return car && car == form.car_ && !form.entry_->Check(EntryData::FLAG_FAME) ? CMD_REMOVE : CMD_ENTRY;
}

/// Until the race's choice first updates: whether the slot's car is the one at `select_` of the pages.
int GetFirstSlotCommand(const SubForm& form) {
    const bool listed = form.select_ >= 0 && form.select_ < form.list1_.Length();
    const int position = listed ? form.list1_[form.select_] : -1;
    const bool inSlot =
        position >= 0 && position < App().garage_.Size() && form.car_ && App().garage_[position] == form.car_;
    return inSlot ? CMD_REMOVE : CMD_ENTRY;
}

Array<int> ListPages(const Ref<Car>& only) {
    if (const int position = app::SearchGarage(only); position != -1) return Array<int>{position};
    const Array<int> all(App().garage_.Size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

void TYPE_GARAGE_Init(SubForm& form) {
    if (!form.list1_) {
        form.list1_ = ListPages(form.car_);
        for (int position : form.list1_) {
            App().garage_[position]->BeginEquip();
        }
    }
    if (form.type_ == TYPE_GARAGE) {
        SetCommands(form, {CMD_NITRO, CMD_COMPOSE, CMD_REPAIR, CMD_ANALYSIS, CMD_PURCHASE});
    } else {
        SetCommands(form, {GetFirstSlotCommand(form), CMD_NITRO, CMD_COMPOSE, CMD_REPAIR});
    }
}

/// The opener of a choice would take any other result for a position in the garage.
Step CloseAfterEvolution(SubForm& form) {
    return Close(form, form.type_ == TYPE_GARAGE ? RESULT_EVOLVING : SubForm::NO_RESULT);
}

void ResumeAfterComposition(SubForm& form, const Ref<Car>& composed) {
    std::vector<Ref<Car>> cars = std::exchange(form.State<GarageState>().carsBeforeComposition, {});
    std::erase_if(cars, [](const Ref<Car>& car) { return app::SearchGarage(car) == -1; });
    composed->UpdateEquipDurabilityRecord();
    form.list1_ = Array<int>(static_cast<int>(cars.size()));
    std::ranges::transform(cars, form.list1_.begin(), [](const Ref<Car>& car) { return app::SearchGarage(car); });
    form.page_ = static_cast<int>(std::ranges::find(cars, composed) - cars.begin());
}

void MoveNitro(Car& car, int amount) {
    if (amount == 0) return;
    car.nitro_ += amount;
    if (amount > 0) {
        app::SubNitro(amount);
    } else {
        app::AddNitro(-amount);
    }
    Toast::Add(amount > 0 ? LT("ナイトロを補充しました") : LT("ナイトロを回収しました"), COLOR_NITRO_TOAST);
    app::PlaySe(amount > 0 ? RESSOUND_NITRO_CHARGE : RESSOUND_NITRO_CROP);
}

bool IsToday(int64_t time) {
    const Array<int> then = app::GetCalendar(time);
    const Array<int> today = app::GetCalendar();
    return std::ranges::equal(then.Span(app::CAL_YEAR, 3), today.Span(app::CAL_YEAR, 3));
}

/// Each of the first orders brings a hint of its own; after those there is one a day.
void GiveAnalysisHint() {
    constexpr std::array HINTS{EVENT_ANALYSIS_HINT1, EVENT_ANALYSIS_HINT2, EVENT_ANALYSIS_HINT3};
    if (SaveInt(SAVEI_ANALYZE_HELP) < std::ssize(HINTS)) {
        app::ExecEvent(At(HINTS, SaveInt(SAVEI_ANALYZE_HELP)++));
    } else if (IsToday(SaveLong(SAVEL_LAST_ANALYZE_HELP))) {
        return;
    } else {
        app::ExecEvent(EVENT_ANALYSIS_HINT_DAILY);
    }
    SaveLong(SAVEL_LAST_ANALYZE_HELP) = app::GetTimeMillis();
}

void StartAnalysis(Group& crew, const Ref<Car>& car) {
    car->ChangeState(Car::STATE_ANALYSIS);
    crew.SetMechanicWork(Group::MECWORK_ANALYSIS, 0, true);
    crew.SetCar(car);
    app::ResetRoomObjects(crew.id_);
    LetCrewSpeak(crew, EVENT_ANALYSIS_STARTED, car->name_);
    GiveAnalysisHint();
    app::EndEvent(EVENT_SCLAP_LEAD);
}

/// The crew that is working on the car, or null.
Ref<Group> GetWorkingCrew(const Ref<Car>& car) {
    const int crew = app::GetWorkCarGroup(car);
    return crew == -1 ? nullptr : App().groups_[crew];
}

/// Forgets the page of a car that is leaving the garage.
Step DropPage(SubForm& form) {
    form.list1_ = RemoveGarageList(form.list1_, form.page_);
    form.page_ = std::min(form.page_, form.list1_.Length() - 1);
    return form.list1_.Length() == 0 ? Close(form) : Step::End;
}

Step FinishWorkNow(SubForm& form, const Ref<Car>& car) {
    const Ref<Group> crew = GetWorkingCrew(car);
    if (!crew) return Step::End;
    const bool usesCarUp = car->state_ == Car::STATE_ANALYSIS;
    GroupWorkDecideSkip(form, *crew);
    return usesCarUp ? DropPage(form) : Step::End;
}

void CancelWork(const Ref<Car>& car) {
    const Ref<Group> crew = GetWorkingCrew(car);
    if (crew && (car->state_ == Car::STATE_ANALYSIS || car->state_ == Car::STATE_EVOLUTION)) crew->CancelWork();
}

void Repair(Car& car) {
    if (car.state_ == Car::STATE_DESTROY) {
        app::SubMedal(car.GetRepairCoin(), app::TRACKEVENT_USEMEDAL_REPAIR_CAR, CoinLogTypes::LOGTYPE_GAME);
    } else {
        app::SubPoint(car.GetRepairPoint());
    }
    car.durability_ = car.GetDurabilityMax();
    car.ChangeState(Car::STATE_NORMAL);
    car.UpdateEquipDurabilityRecord();
    app::AutoSave();
    app::ExecEvent(EVENT_CAR_REPAIRED, car.name_);
}

String DescribeSale(const Car& car) {
    return Concat(LT(car.name_), "\t", YEN(car.GetSalePrice()));
}

void Sell(const Ref<Car>& car) {
    const int price = car->GetSalePrice();
    const String sale = DescribeSale(*car);
    app::AddReport(app::REPORTKIND_INCOME, app::REPORT_ETC, price);
    app::AddMoney(price, true);
    car->RemoveAllParts();
    app::ExecEvent(EVENT_SALE_CAR, sale);
    app::RemoveGarageCar(car);
}

/// Any dialog that the garage does not know has sent the player elsewhere, such as to a shop.
Step TakeYes(SubForm& form, int dialogId, const Ref<Car>& car) {
    switch (dialogId) {
        case DLGID_CANCEL:
            CancelWork(car);
            return Step::End;
        case DLGID_TIMESKIP:
            return FinishWorkNow(form, car);
        case DLGID_REPAIR:
            Repair(*car);
            return Step::End;
        case DLGID_SALE:
            Sell(car);
            return DropPage(form);
        default:
            return Close(form);
    }
}

Step TakeResult(SubForm& form, const SubForm& child) {
    const Ref<Car> car = GetShownCar(form);
    const bool hasResult = child.result_ != SubForm::NO_RESULT;
    switch (child.type_) {
        case TYPE_COMPOSE_MATERIAL:
            if (hasResult) return CloseAfterEvolution(form);
            ResumeAfterComposition(form, child.car_);
            return Step::GoOn;
        case TYPE_EQUIP_PARTS:
            return hasResult ? CloseAfterEvolution(form) : Step::GoOn;
        case TYPE_NITRO_CHARGE:
            MoveNitro(*car, child.result_);
            return Step::GoOn;
        case TYPE_ANALYSIS_GROUP:
            if (!hasResult) return Step::GoOn;
            StartAnalysis(*App().groups_[child.result_], car);
            return Close(form);
        default:
            return child.result_ == ANSWER_YES ? TakeYes(form, child.dialogId_, car) : Step::GoOn;
    }
}

void AskToRevive(SubForm& form, int medals) {
    if (app::CheckMedal(medals)) {
        AskAs(form, DLGID_REPAIR, LT("GPメダルを <co=60,100,200><0>枚</co>使い、\n復活させます", medals));
    } else {
        form.dialog_ = SubForm::MakeDialog("", ItemData::ID_MEDAL, medals);
        form.Push(form.dialog_);
    }
}

void AskToRepair(SubForm& form, int points) {
    if (app::CheckPoint(points)) {
        AskAs(form, DLGID_REPAIR,
              LT("<pic=pt>研究データを <co=60,100,200><0>P</co>使い、\n耐久度を回復させます", points));
    } else {
        form.dialog_ = SubForm::MakeDialog(LT("<pic=pt>研究データが不足しています"), ItemData::ID_POINT, points);
        form.Push(form.dialog_);
    }
}

void AskToSell(SubForm& form, const Car& car) {
    const bool hasParts = std::ranges::any_of(car.parts_, [](const Ref<Parts>& parts) { return parts != nullptr; });
    const char* question = hasParts
                               ? "パーツを倉庫に戻して、\n<1>で売却します\n<co=255,0,0>※データから削除されます</co>"
                               : "<0>を<1>で\n売却します\n<co=255,0,0>※データから削除されます</co>";
    AskAs(form, DLGID_SALE, LT(question, DescribeSale(car)));
}

void OpenComposition(SubForm& form, const Ref<Car>& car) {
    for (int position : form.list1_) {
        form.State<GarageState>().carsBeforeComposition.push_back(App().garage_[position]);
    }
    OpenChild(form, TYPE_COMPOSE_MATERIAL).car_ = car;
}

/// An analysis turns the car into a kit, for which there must be room.
void OpenAnalysis(SubForm& form, const Ref<Car>& car) {
    app::ClearTouchGuide(TGUIDE_ANALYZE);
    if (App().store_->kits_.Size() >= CarKit::STOCK_MAX) {
        form.Push(LT("ｷｯﾄはこれ以上保管出来ません"));
        return;
    }
    ExecFirstOrLater(EVENT_ANALYSIS_DECIDED_FIRST, EVENT_ANALYSIS_DECIDED, LT(car->name_));
    OpenChild(form, TYPE_ANALYSIS_GROUP).car_ = car;
}

void RunCommand(SubForm& form, int cmd, const Ref<Car>& car) {
    switch (cmd) {
        case CMD_NITRO:
            OpenChild(form, TYPE_NITRO_CHARGE).car_ = car;
            break;
        case CMD_REPAIR:
            if (car->state_ == Car::STATE_DESTROY) {
                AskToRevive(form, car->GetRepairCoin());
            } else {
                AskToRepair(form, car->GetRepairPoint());
            }
            break;
        case CMD_COMPOSE:
            OpenComposition(form, car);
            break;
        case CMD_ANALYSIS:
            OpenAnalysis(form, car);
            break;
        case CMD_ENTRY:
            form.Pop(form.list1_[form.page_]);
            break;
        case CMD_REMOVE:
            form.Pop(GARAGE_RESULT_REMOVE);
            break;
        case CMD_PURCHASE:
            AskToSell(form, *car);
            break;
        default:
            break;
    }
}

void Rename(const Ref<Car>& car) {
    Make<MainPanel>(LT("マシンの名前"), car->name_, NAME_LENGTH, TextBox::KANA, nullptr)
        ->Show(Canvas::GetInstance(), [car](const String& name) {
            if (!name.IsNull()) car->name_ = name;
        });
}

void PressWorkButton(SubForm& form, const Ref<Car>& car) {
    const Ref<Group> crew = GetWorkingCrew(car);
    if (!crew) return;
    if (form.value3_ == WORK_BUTTON_CANCEL) {
        GroupWorkSelectCancel(form, *crew);
    } else {
        GroupWorkSelectSkip(form, *crew);
    }
}

void OpenSlot(SubForm& form, const Ref<Car>& car, int slot) {
    if (!car->parts_[slot] && !car->IsPartsChangePossible(slot)) {
        Toast::Add(LT("その箇所に装備出来るパーツを持っていません"));
        return;
    }
    SubForm& equip = OpenChild(form, TYPE_EQUIP_PARTS);
    equip.parts_ = car->parts_[slot];
    equip.car_ = car;
    equip.arg1_ = slot;
}

/// The left key steps back while held; the right key steps on once a press.
int TurnPage(int page, int count) {
    if (count < 1) return page;
    if (IsKeyRepeated(Canvas::KEY_LEFT)) page = (page + count - 1) % count;
    if (IsKeyPressed(Canvas::KEY_RIGHT)) page = (page + 1) % count;
    return page;
}

bool TYPE_GARAGE_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form); child && TakeResult(form, *child) == Step::End) return true;
    form.page_ = TurnPage(form.page_, form.list1_.Length());
    const Ref<Car> car = GetShownCar(form);
    // A page whose car has left the garage closes the window: its commands and slots would have no car to act on.
    if (!car) return form.Pop();
    if (form.type_ == TYPE_RACE_MACHINE) form.commands_[0] = GetSlotCommand(form, car);

    if (const int cmd = TakeCommand(form, [&](int id) { return GetCommandInfo(*car, id, form.entry_); }); cmd != -1) {
        RunCommand(form, cmd, car);
    }
    if (IsKeyPressed(Canvas::KEY_USER2)) {
        Rename(car);
    } else if (IsDecidePressed()) {
        PressWorkButton(form, car);
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        OpenSlot(form, car, form.select2_);
    } else if (IsBackPressed()) {
        form.Pop();
    }
    return true;
}

/// Whether the crew's work leaves it free to swap its car.
bool WorksWithoutCar(const Group& group) {
    switch (group.mecWork_) {
        case Group::MECWORK_NOTHING:
        case Group::MECWORK_RESEARCH:
        case Group::MECWORK_TUNECAR:
            return true;
        case Group::MECWORK_EVOLUTION:
            return group.mecData_ && group.mecData_->type_ == DataPack::TYPE_PARTS;
        default:
            return false;
    }
}

/// The last crew without a car, else the last that can do without its own; null when there is neither.
Ref<Group> FindCrewForCar() {
    Ref<Group> withoutCar;
    Ref<Group> free;
    for (const Ref<Group>& group : App().groups_) {
        if (!group->car_) withoutCar = group;
        if (WorksWithoutCar(*group)) free = group;
    }
    return withoutCar ? withoutCar : free;
}

/// The car that the player looked at last is the one to be seen on the base.
void HandShownCarToCrew(SubForm& form) {
    if (form.building_) return;
    const Ref<Car> car = GetShownCar(form);
    if (!car || app::GetCarGroup(car) != -1) return;
    const Ref<Group> crew = FindCrewForCar();
    if (!crew || crew->CheckWorkCar()) return;
    crew->SetCar(car);
    app::ResetRoomObjects(crew->id_);
}

}  // namespace

Ref<Car> GetShownCar(const SubForm& form) {
    if (!form.list1_ || form.page_ < 0 || form.page_ >= form.list1_.Length()) return nullptr;
    const int position = form.list1_[form.page_];
    return position >= 0 && position < App().garage_.Size() ? App().garage_[position] : nullptr;
}

Array<int> RemoveGarageList(const Array<int>& list, int index) {
    const int removed = list[index];
    std::vector<int> rest(list.begin(), list.end());
    rest.erase(rest.begin() + index);
    for (int& position : rest) {
        if (position >= removed) position--;
    }
    return Array<int>::From(rest);
}

void EndEquipPreviews(SubForm& /*form*/) {
    for (const Ref<Car>& car : App().garage_) {
        car->EndEquip();
    }
}

void RegisterGarageWindows(WindowRegistry& windows) {
    // A car chosen for the Hall of Fame is picked in the garage's own pages.
    windows.Add({TYPE_RACE_MACHINE, TYPE_GARAGE, TYPE_FAME_CAR_SELECT},
                {.init = TYPE_GARAGE_Init, .draw = TYPE_GARAGE_Draw, .update = TYPE_GARAGE_Update});
    windows.AddFinish({TYPE_RACE_MACHINE, TYPE_GARAGE, TYPE_FAME_CAR_SELECT}, EndEquipPreviews);
    windows.AddFinish({TYPE_GARAGE}, HandShownCarToCrew, WindowRegistry::FINISH_BEFORE_PICTURES);
}

}  // namespace game
