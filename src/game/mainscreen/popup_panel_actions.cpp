// What the popup panel's buttons count, when they can be pressed, and what they do.
#include <algorithm>

#include "game/cars/data_table.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_panel.h"
#include "game/screen/toast.h"
#include "game/shop/store_window.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using PopupType = PopupPanel::PopupType;

// Works out the count, the "new" mark and the pressable state of each popup button, and carries
// out a press. GetPopupItems builds on TallyPopup, which walks the garage, warehouse, staff and
// car lists afresh on each call, so nothing here has to be kept in step with them. Decide repeats
// that check, then lets ActInPlace try to act with the panel left open; if it declines, Decide
// opens the matching window and closes the panel. Several helpers rely on the check having passed
// and use the selected car or list without testing it.
constexpr int NO_APP = -1;
/// The row of the garage list that stands for no car.
constexpr int NO_CAR = -1;

// The pages of the garage list.
constexpr int PAGE_CARS = 0;
constexpr int PAGE_KITS = 1;
constexpr int PAGE_PARTS = 2;

// Returned with a count alone, as in `{1}`, it leaves anyNew false.
struct Tally {
    void Add(bool isNew) {
        count++;
        anyNew = anyNew || isNew;
    }

    int count = 0;
    bool anyNew = false;
};

// Bananas count by their stock and are never new, while other items count one per pack. Three
// bananas and two item packs, one of them new, give a count of 5 and anyNew true.
void TallyItems(Tally& tally) {
    tally.count += App().itemData_[ItemData::ID_BANANA]->GetStock();
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        if (pack->type_ == DataPack::TYPE_ITEM_DATA) tally.Add(pack->Get<ItemData>()->storeNew_);
    }
}

void TallyFittedParts(Tally& tally) {
    for (const Ref<Car>& car : App().garage_) {
        // A car's slot may be empty, hence the null test.
        for (const Ref<Parts>& parts : car->parts_) {
            if (parts) tally.Add(parts->new_);
        }
    }
}

/// The loose ones and the fitted ones.
void TallyParts(Tally& tally) {
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        if (pack->type_ == DataPack::TYPE_PARTS) tally.Add(pack->Get<Parts>()->new_);
    }
    TallyFittedParts(tally);
}

/// Everything in the warehouse, whatever its kind, with the bananas and the fitted parts; new like an item or a part.
Tally TallyStore() {
    // The first two tallies serve for anyNew. Their count would leave out packs of other types, so
    // it is replaced by the warehouse total, to which the bananas and the fitted parts are added.
    // The fitted parts are tallied a second time to get their number alone.
    Tally tally;
    TallyItems(tally);
    TallyParts(tally);
    Tally fitted;
    TallyFittedParts(fitted);
    tally.count = Store::GetInstance().GetTotal() + App().itemData_[ItemData::ID_BANANA]->GetStock() + fitted.count;
    return tally;
}

/// The car selected in the garage list, or null.
Ref<Car> GetSelectedCar() {
    const Ref<SubForm> list = app::GetSubForm(TYPE_GARAGE_LIST);
    // Testing for an empty list comes before list1_ is indexed with select_. The entries of list1_
    // are indices into garage_, not cars.
    if (!list || list->page_ != PAGE_CARS || list->list1_.Length() == 0) return nullptr;
    const int row = list->list1_[list->select_];
    return row == NO_CAR ? nullptr : App().garage_[row];
}

// Needs a selected car in the normal state whose model has FLAG_PAINT.
bool CanPaint() {
    const Ref<Car> car = GetSelectedCar();
    return car && car->state_ == Car::STATE_NORMAL && car->GetData()->Check(CarData::FLAG_PAINT);
}

// On the car page an empty list also counts as lockable, though ToggleSelectedLock then finds no
// car to change. The other pages need at least one entry in their table; page 1 reads
// dataTable_[0].
bool CanLock() {
    const Ref<SubForm> list = app::GetSubForm(TYPE_GARAGE_LIST);
    if (!list) return false;
    if (list->page_ == PAGE_CARS) return list->list1_.Length() == 0 || GetSelectedCar();
    return list->page_ < 0 || !list->dataTable_[list->page_ - 1]->List.IsEmpty();
}

// A plain facility blocks the button while its speed-up runs. One that advertises an app or has a
// linkedGate_ keeps it pressable, and so does the lack of a facility.
bool CanSpeedUp() {
    const Ref<SubForm> window = app::GetSubForm(TYPE_BUILD_INFO);
    const Ref<Building> facility = window ? window->building_ : nullptr;
    return !facility || !facility->speedUp_ || facility->model_->appliId_ != NO_APP || facility->linkedGate_;
}

// The count is what the button shows, and for most types a count of 0 also disables it.
Tally TallyPopup(PopupType type) {
    Tally tally;
    switch (type) {
        case PopupType::Garage:
            return {App().garage_.Size()};
        case PopupType::Tune:
            for (const Ref<CarData>& model : App().carData_) {
                if (model && model->tunePossible_) tally.Add(model->tuneNew_);
            }
            return tally;
        case PopupType::Employ:
            for (const Ref<Character>& person : App().characters_) {
                if (person && person->CheckOfferList()) tally.Add(person->new_);
            }
            return tally;
        case PopupType::Layoff:
            for (const Ref<Group>& crew : App().groups_) {
                tally.count += crew->GetMemberNum();
            }
            return tally;
        case PopupType::Store:
            return TallyStore();
        case PopupType::Item:
            TallyItems(tally);
            return tally;
        case PopupType::Parts:
            TallyParts(tally);
            return tally;
        case PopupType::Kit:
            return {Store::GetInstance().kits_.Size()};
        case PopupType::Paint:
            return {CanPaint() ? 1 : 0};
        case PopupType::Lock:
            return {CanLock() ? 1 : 0};
        // Stays at 0, because GetPopupItems asks CanSpeedUp instead of the count.
        case PopupType::SpeedUp:
            return tally;
        // Types without a count of their own get 1, which makes them pressable.
        default:
            return {1};
    }
}

// The window is already on the form stack when it is returned, and callers fill in its fields
// afterwards.
Ref<SubForm> OpenWindow(int type) {
    const auto window = Make<SubForm>(type);
    FormManager::GetInstance().Push(window);
    return window;
}

/// The crew that the crews window shows, or null.
Ref<Group> GetShownCrew() {
    const Ref<SubForm> window = app::GetSubForm(TYPE_GROUPINFO);
    return window ? App().groups_[window->value1_] : nullptr;
}

// The list is tied to the crew on show, or to none when the crews window is not open.
void OpenRecruitment() {
    const Ref<SubForm> window = OpenWindow(TYPE_OFFERLIST);
    window->value1_ = -1;
    window->group_ = GetShownCrew();
}

void OpenDismissal() {
    constexpr int TO_DISMISS = 2;
    const Ref<SubForm> window = OpenWindow(TYPE_MEMBERLIST);
    window->arg1_ = -1;
    window->arg2_ = TO_DISMISS;
    window->group_ = GetShownCrew();
}

// Needs a selected car, which CanPaint has ensured by the time Decide gets here. The colour list
// starts at the car's present colour.
void OpenPaintShop() {
    const Ref<Car> car = GetSelectedCar();
    const Ref<SubForm> window = OpenWindow(TYPE_CAR_COLOR_SELECT);
    window->car_ = car;
    window->arg1_ = 1;
    window->select_ = car->color_;
}

// Flips the flag inside the car, kit or part itself, then plays the sound of the new state.
void Toggle(bool& lock) {
    lock = !lock;
    app::PlaySe(lock ? RESSOUND_LOCK : RESSOUND_UNLOCK);
}

// The list must be open; CanLock refuses the press otherwise.
void ToggleSelectedLock() {
    const Ref<SubForm> list = app::GetSubForm(TYPE_GARAGE_LIST);
    if (const Ref<Car> car = GetSelectedCar()) Toggle(car->lock_);
    if (list->page_ != PAGE_KITS && list->page_ != PAGE_PARTS) return;
    // Tables start at the page after the cars, so PAGE_KITS reads dataTable_[0] and PAGE_PARTS
    // dataTable_[1].
    const Ref<DataPack> pack = list->dataTable_[list->page_ - 1]->List[list->select_];
    Toggle(list->page_ == PAGE_KITS ? pack->Get<CarKit>()->lock_ : pack->Get<Parts>()->lock_);
}

/// The facility's window takes the answer.
void OfferSpeedUp(SubForm& window) {
    const int cost = window.building_->GetSpeedUpCost();
    window.dialog_ =
        app::CheckMedal(cost)
            ? SubForm::MakeDialog(LT("メダルを使って\nスピードアップします"), LT(SubForm::BUTTONSTR_HAI_IIE))
            : SubForm::MakeDialog(LT("GPメダルが不足しています"), ItemData::ID_MEDAL, cost);
    // Only the question carries the id: the offer of medals closes with the answer 0 when the player goes for medals,
    // which the facility would take for a yes and so speed up without the medals being there.
    if (app::CheckMedal(cost)) window.dialog_->dialogId_ = DLGID_SPEEDUP;
    app::Push(window.dialog_);
}

/// A facility that advertises another app is sped up for a visit to that app's page.
void VisitAdvertisedApp(Building& facility) {
    const Array<GameAppli> apps = QuorvelBase::GetInstance().GetAppList(true, true);
    const auto advertised = std::ranges::find(apps, facility.model_->appliId_, &GameAppli::Pid);
    // An app that is not in the list, or has no package name, opens no page and earns no speed-up.
    if (advertised == apps.end() || advertised->AndPkg.IsNullOrEmpty()) return;
    OpenFacilityStorePage(advertised->AndPkg);
    // The page opens on every visit, but a speed-up that is already running is not started again.
    if (!facility.speedUp_) PopupPanel::StartSpeedUp(facility);
}

// The app is tested first, so an advertising facility can be visited even during its speed-up. A
// press without a facility does nothing.
void DecideSpeedUp() {
    const Ref<SubForm> window = app::GetSubForm(TYPE_BUILD_INFO);
    if (!window || !window->building_) return;
    if (window->building_->model_->appliId_ != NO_APP) {
        VisitAdvertisedApp(*window->building_);
    } else if (!window->building_->speedUp_) {
        OfferSpeedUp(*window);
    }
}

// The numeric value of the PopupType selects the guide within its kind, so renumbering the enum
// would move the guides.
bool HasGuide(PopupType type) {
    return app::IsTouchGuideVisible(app::GetTouchGuide(TGUIDEKIND_POPUP_PANEL, static_cast<int>(type)));
}

/// The car that the tutorial wants analysed, while it stands in the garage; else null.
Ref<Car> GetGuidedCar() {
    const int id = SaveInt(SAVEI_LEAD_SCRAP_CAR);
    return app::IsTouchGuideVisible(TGUIDE_ANALYZE) && !app::ExistFactoryCar(id) ? app::SearchGarage(id) : nullptr;
}

}  // namespace

// Called both for drawing and for deciding, so a button looks pressable under the same rule by
// which it is pressed.
int PopupPanel::GetPopupItems(Popup popup, bool& isNew, bool& isEnable) {
    const Tally tally = TallyPopup(popup.Type);
    // These three open their window even with nothing to list, so a count of 0 does not disable
    // them.
    const bool always =
        popup.Type == PopupType::Tune || popup.Type == PopupType::Employ || popup.Type == PopupType::Layoff;
    isNew = tally.anyNew;
    isEnable = popup.Type == PopupType::SpeedUp ? CanSpeedUp() : always || tally.count > 0;
    return tally.count;
}

// Takes the popup by value, so it stays valid whatever happens to popups_ meanwhile. A disabled
// button ends here before the marker is cleared.
void PopupPanel::Decide(Popup popup) {
    bool isNew = false;
    bool enabled = false;
    GetPopupItems(popup, isNew, enabled);
    if (!enabled) return;
    GameView::ClearMarker();
    if (ActInPlace(popup.Type)) return;

    if (const int crew = GetCrewIndex(popup.Type); crew != -1) OpenWindow(TYPE_GROUPINFO)->value1_ = crew;
    if (const int tab = GetStoreTab(popup.Type); tab != -1) OpenWindow(TYPE_STORE)->arg1_ = tab;
    if (popup.Type == PopupType::Garage) OpenWindow(TYPE_GARAGE_LIST);
    if (popup.Type == PopupType::MakeCar) OpenWindow(TYPE_CREATE_CAR);
    if (popup.Type == PopupType::Car) OpenWindow(TYPE_GARAGE)->page_ = popup.Value;
    if (popup.Type == PopupType::Tune) OpenWindow(TYPE_TUNE_MACHINE_LIST);
    if (popup.Type == PopupType::Evolution) OpenWindow(TYPE_EVOLUTION_SELECT);
    // Reached also by a type that none of the lines above matches: its press just closes the
    // panel.
    Close(true);
}

// Returns true when the press is dealt with and the panel should stay open, false when Decide is
// to open a window. The crew and store buttons are handled here while their window is already
// open, which is then switched over instead of opened twice.
bool PopupPanel::ActInPlace(PopupType type) {
    const Ref<SubForm> crews = app::GetSubForm(TYPE_GROUPINFO);
    const Ref<SubForm> store = app::GetSubForm(TYPE_STORE);
    if (crews && GetCrewIndex(type) != -1) {
        crews->value1_ = GetCrewIndex(type);
    } else if (store && GetStoreTab(type) != -1) {
        ChangeStoreWindow(*store, GetStoreTab(type));
    } else if (type == PopupType::MakeCar && app::GetCarTotal() >= app::GetCarMax()) {
        FormManager::GetInstance().Push(SubForm::MakeDialog(LT("車庫に空きがありません")));
    } else if (type == PopupType::Employ) {
        OpenRecruitment();
    } else if (type == PopupType::Layoff) {
        OpenDismissal();
    } else if (type == PopupType::Paint) {
        OpenPaintShop();
    } else if (type == PopupType::Lock) {
        ToggleSelectedLock();
    } else if (type == PopupType::SpeedUp) {
        DecideSpeedUp();
    } else {
        return false;
    }
    return true;
}

// Does not ask whether a speed-up is running: a call during one would set the time left back to
// the full length.
void PopupPanel::StartSpeedUp(Building& facility) {
    // The 64-bit type makes the multiplication below 64-bit too; in 32 bits it would overflow from
    // 597 hours on. 24 hours give 86,400,000 ms.
    constexpr int64_t HOUR_MILLIS = 3'600'000;
    facility.speedUp_ = true;
    facility.speedUpTime_ = facility.GetSpeedUpHour() * HOUR_MILLIS;
    facility.speedUpLastTime_ = app::GetTimeMillis();
    app::PlaySe(RESSOUND_SPEED_UP);
    Toast::Add(LT("<0>のスピードがアップ!!", facility.GetName()), Toast::COLOR_AQUA);
    // Saved last, so that the save holds the flag, the time left and the starting time together.
    app::AutoSave();
}

// A car button is also pointed at when its garage index holds the very car that GetGuidedCar
// returns.
bool PopupPanel::IsShowTouchGuide(Popup popup) {
    return HasGuide(popup.Type) || (popup.Type == PopupType::Car && App().garage_[popup.Value] == GetGuidedCar());
}

// A row is pointed at when one of the buttons it leads to has a guide, so the player is led there
// step by step.
bool PopupPanel::IsShowTouchGuide(int row) {
    return std::ranges::any_of(At(HIERARCHY, row), HasGuide) || (row == ROW_GARAGE && GetGuidedCar());
}

}  // namespace game
