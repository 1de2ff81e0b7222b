// The overview of all that the team owns for its cars, in three tabs: the cars, the kits and the parts.
#include <algorithm>
#include <numeric>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/cars/composition.h"
#include "game/cars/data_table.h"
#include "game/cars/garage.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/resources/body.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/graphics_extensions.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

// `page_`. The cars' rows are in `list1_`, and those of the later tabs in `dataTable_`.
constexpr int TAB_CARS = 0;
constexpr int TAB_KITS = 1;
// The parts tab differs from the other two throughout: its rows are lower, more of them fit, and a
// footer describes the selected part.
constexpr int TAB_PARTS = 2;
constexpr int TAB_COUNT = 3;

/// The last row of the cars.
constexpr int NEW_CAR_ROW = -1;

// Until this many frames have passed, only the growing window frame is drawn, without tabs or
// rows.
constexpr int OPENING_FRAMES = 5;
constexpr int GUIDE_LEFT = 3;

// Valid for the kits and the parts only: their tables sit at 0 and 1, so `TAB_CARS` would ask for
// index -1. The result refers to the form's own rows, which lets callers replace or erase them in
// place.
Vector<Ref<DataPack>>& RowsOf(const SubForm& form, int tab) {
    return form.dataTable_[tab - 1]->List;
}

int CountRows(const SubForm& form) {
    return form.page_ == TAB_CARS ? form.list1_.Length() : RowsOf(form, form.page_).Size();
}

// Rows of cars and kits are 55 pixels apart and those of parts 20, so three of the former take 165
// pixels and six of the latter 120, which leaves room for the parts' footer.
int CountShownRows(const SubForm& form) {
    return form.page_ == TAB_PARTS ? 6 : 3;
}

// Three cars give {0, 1, 2, -1}. The entries are garage positions and not ids, and the closing row
// means that this tab is never empty.
void ListCars(SubForm& form) {
    form.list1_ = Array<int>(App().garage_.Size() + 1, NEW_CAR_ROW);
    std::iota(form.list1_.begin(), form.list1_.end() - 1, 0);
}

// Compares identity and not content: another kit with the same body and level does not count as
// this one.
bool IsStored(const CarKit& kit) {
    return std::ranges::any_of(App().store_->kits_.List(),
                               [&kit](const Ref<DataPack>& pack) { return pack->Get<CarKit>() == &kit; });
}

/// A window above this one may have sold or used up a car, a kit or a part, whose row would open it again: the rows
/// of the cars and of the kits are made anew only when one of them names something gone, the parts' rows lose theirs.
void DropRowsOfWhatIsGone(SubForm& form) {
    // Rows hold positions, so a shorter garage shows up as a position past its end: with four cars
    // the last is 3, and after a sale 3 >= 3 triggers a new list. `NEW_CAR_ROW` is negative and
    // never triggers it.
    if (std::ranges::any_of(form.list1_, [](int car) { return car >= App().garage_.Size(); })) ListCars(form);
    Vector<Ref<DataPack>>& kits = RowsOf(form, TAB_KITS);
    if (std::ranges::any_of(kits.List(), [](const Ref<DataPack>& row) { return !IsStored(*row->Get<CarKit>()); }))
        kits = GroupKits();
    // Erasing in place keeps the order of the parts that remain, so the list does not jump under
    // the player.
    std::erase_if(RowsOf(form, TAB_PARTS).List(),
                  [](const Ref<DataPack>& row) { return !IsOwned(*row->Get<Parts>()); });
}

// Brings the selection back into range after the rows have changed, then pulls the scroll position
// up to it. With five rows cut to three, a selection of 4 and a scroll of 2 both end at 2. An
// empty list leaves `select_` at 0, which names no row, so code that reads the row has to check
// the count first.
void ShowSelection(SubForm& form) {
    form.select_ = std::max(std::min(form.select_, CountRows(form) - 1), 0);
    form.scrollValue_ = std::min(form.scrollValue_, form.select_);
    form.ScrollUpdate(CountRows(form), CountShownRows(form));
}

// Lists fitted parts first, car by car, then those in stock. A fitted part has no pack of its own
// and gets a new one here, while the stock's packs are shared with the store. Empty slots on a car
// are null and give no row.
Array<Ref<DataPack>> ListAllParts() {
    const Vector<Ref<DataPack>> rows;
    for (const Ref<Car>& car : App().garage_) {
        for (const Ref<Parts>& parts : car->parts_) {
            if (parts) rows.Add(Make<DataPack>(parts));
        }
    }
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        if (pack->type_ == DataPack::TYPE_PARTS) rows.Add(pack);
    }
    return rows.ToArray();
}

// Painting and locking are always offered; tuning and evolution appear only once their flags are
// set. The flags are read when the window is set up, so a flag set later does not change an open
// panel.
Ref<PopupPanel> OpenActions() {
    using enum PopupPanel::PopupType;
    GameView& view = GameView::GetInstance();
    const auto panel = Make<PopupPanel>();
    panel->Open(view.GetGameWidth() / 2, view.GetGameHeight() - 3, false).Add(Paint);
    if (app::Check(app::FLAG_TUNE)) panel->Add(Tune);
    if (app::Check(app::FLAG_EVOLUTION)) panel->Add(Evolution);
    panel->Add(Lock);
    return panel;
}

void TYPE_GARAGE_LIST_Init(SubForm& form) {
    // Sorting comes before the rows are made, because `ListAllParts` copies the stock in the order
    // that it finds.
    App().store_->Sort(nullptr);
    // The order of the two tables is fixed by `RowsOf`: kits first, parts second.
    form.dataTable_ = {Make<DataTable>(0, GroupKits().ToArray()), Make<DataTable>(1, ListAllParts())};
    ListCars(form);
    form.popupPanel_ = OpenActions();
    form.swipeBox_ = MakeTabStrip(40, TAB_COUNT, 5);
}

/// Selects the row of what the player last looked at in the child.
void FollowChild(SubForm& form, const SubForm& child) {
    if (child.type_ == TYPE_GARAGE) {
        // The child may have changed the garage, so the rows are made anew before the child's page
        // is taken as the selection. A negative page falls back to the first row.
        ListCars(form);
        form.select_ = std::max(child.page_, 0);
    }
    // Any other child leaves the selection as it was.
    if (child.type_ != TYPE_PARTS_INFO) return;
    const Vector<Ref<Parts>>& pages = child.partsList_;
    // The child's page is checked against its own list first; out of range, `last` is null.
    const Ref<Parts> last = child.page_ >= 0 && child.page_ < pages.Size() ? pages[child.page_] : nullptr;
    const std::vector<Ref<DataPack>>& rows = RowsOf(form, TAB_PARTS).List();
    // The part is looked up by identity, because rows may have been dropped while the child was
    // open and its page number need no longer match. If it is gone, the first row is selected.
    const auto row = std::ranges::find(rows, last, [](const Ref<DataPack>& pack) { return pack->Get<Parts>(); });
    form.select_ = row == rows.end() ? 0 : static_cast<int>(row - rows.begin());
}

/// `kit` may be null.
void OpenNewCar(SubForm& form, const Ref<CarKit>& kit) {
    // The check comes before the child opens, so a full garage gives only a message: with 2
    // places, a second car already blocks a third.
    if (app::GetCarTotal() >= app::GetCarMax()) {
        form.Push(LT("車庫に空きがありません"));
        return;
    }
    SubForm& choice = OpenChild(form, TYPE_CREATE_CAR);
    // The child gets the kit and a marker of its presence: 1 with a kit, 0 for a car designed from
    // nothing.
    choice.kit_ = kit;
    choice.arg1_ = kit ? 1 : 0;
}

void OpenPartsInfo(SubForm& form) {
    SubForm& info = OpenChild(form, TYPE_PARTS_INFO);
    info.partsList_ = {};
    // All rows are handed over in the same order, so `select_` indexes both lists and the child
    // can page through every part.
    for (const Ref<DataPack>& row : RowsOf(form, TAB_PARTS)) {
        info.partsList_.Add(row->Get<Parts>());
    }
    info.parts_ = info.partsList_[form.select_];
}

// Expects a valid `select_`; the caller checks that the tab has rows, as the kits and parts tabs
// can be empty.
void OpenRow(SubForm& form) {
    if (form.page_ == TAB_PARTS) {
        OpenPartsInfo(form);
    } else if (form.page_ == TAB_KITS) {
        const DataPack& row = *RowsOf(form, TAB_KITS)[form.select_];
        // The price is taken without a drive (-1). Money is tested before the room in the garage,
        // so a player who lacks both is told about the money.
        if (app::CheckMoney(app::GetDevelopCarCost(row, -1))) {
            OpenNewCar(form, row.Get<CarKit>());
        } else {
            form.Push(LT("お金が足りません"));
        }
    } else if (form.list1_[form.select_] == NEW_CAR_ROW) {
        OpenNewCar(form, nullptr);
    } else {
        // The rows count up from 0 without gaps, so the selected row is also the car's position in
        // the garage.
        OpenChild(form, TYPE_GARAGE).page_ = form.select_;
    }
}

void MoveCarUp(SubForm& form) {
    // The later tabs get the value of the new car row, so the one test below turns away those
    // tabs, the new car row and the first car alike.
    const int position = form.page_ == TAB_CARS ? form.list1_[form.select_] : NEW_CAR_ROW;
    if (position < 1) return;
    // Only the garage is reordered; `list1_` holds positions and stays as it is. With row 2
    // selected, cars 2 and 1 trade places and the selection moves to 1, so it stays on the same
    // car.
    std::swap(App().garage_[position], App().garage_[position - 1]);
    form.select_--;
    form.ScrollUpdate(CountRows(form), CountShownRows(form));
    app::PlaySe(RESSOUND_BUILD);
}

bool TYPE_GARAGE_LIST_Update(SubForm& form) {
    form.frame_++;
    // Rows of things that are gone are dropped before anything below reads a row, including the
    // search in `FollowChild`.
    DropRowsOfWhatIsGone(form);
    if (const Ref<SubForm> child = TakeChild(form)) {
        // A child that closed with a result closes this window too and passes the result on.
        if (child->result_ != SubForm::NO_RESULT) return form.Pop(child->result_);
        FollowChild(form, *child);
        ShowSelection(form);
    }
    // Rows can also vanish when no child has just closed, which leaves the selection past the end.
    if (form.select_ >= CountRows(form)) ShowSelection(form);

    if (const int tab = TakeTab(*form.swipeBox_); tab != SwipeBox::NONE) {
        // The tabs share one selection and one scroll position, so both start again at 0; a row
        // number from the old tab would mean nothing in the new one.
        form.page_ = tab;
        form.scrollValue_ = 0;
        form.select_ = 0;
    }
    form.ScrollControl(CountRows(form), CountShownRows(form));
    // One action runs per frame, and a decision comes before going back or moving a car. The count
    // guards `OpenRow` against an empty tab.
    if (IsDecidePressed() && CountRows(form) > 0) {
        OpenRow(form);
    } else if (IsBackPressed()) {
        form.Pop(RESULT_BACK);
    } else if (app::IsPushSoftLabel(SOFT_UEHE)) {
        MoveCarUp(form);
    }
    return true;
}

/// Where a row is drawn.
struct Row {
    Graphics& g;
    int left;
    int right;
    int top;
    int color;
};

/// What a car's row and a kit's have in common.
void DrawSummary(const Row& row, Car& car, const String& name) {
    const auto& [g, left, right, top, color] = row;
    {
        const ScopedZoom small(g, left + 5, top + 2, SMALL);
        app::DrawSebLevel(g, 0, 0, car.GetRare(), UNANCHORED);
    }
    DrawDigits(g, RESCOM_NUM_LEVEL, car.level_, left + 37, top + 2, RIGHT, SMALL);
    DrawCom(g, RESCOM_RANK, car.GetRank(), left + 42, top + 2, UNANCHORED, 0.8f);
    // The name starts at 58 and is fitted into the width less 121, so it ends 63 pixels before the
    // right edge and leaves that room to the road marks.
    DrawFitted(g, name, left + 58, top + 2, right - left - 121, color);
    DrawRoadMarks(g, car, right - 5, top + 2, 14, GRIP_SCALE_SMALL);

    int y = top + 17;
    // Each value gets a line of its own, 11 pixels below the last, with the number to the left of
    // its gauge.
    for (int id : CarData::DESIGNSPECKS) {
        const int value = car.GetSpeck2(id, true, true);
        DrawDigits(g, RESCOM_NUM11, value, left + 110, y, RIGHT, SMALL);
        app::DrawCarGauge(g, left + 115, y, right - left - 120, id, value, 0);
        y += 11;
    }
}

void DrawSupplies(const Row& row, Car& car) {
    const auto& [g, left, right, top, color] = row;
    float tanksEnd = 0.0f;
    {
        const ScopedZoom half(g, left + 6, top + 39.5f, 0.5f);
        // The tanks are drawn at half size, so the width that comes back is halved and moved to
        // the row's coordinates: 40 becomes `left` + 26. The zoom ends with this block, which is
        // why the KERS mark can be placed in plain pixels.
        tanksEnd = left + 6 + 0.5f * app::DrawNitroTank(g, 0, 0, car, 1, -1, UNANCHORED, 11);
    }
    if (app::Check(app::FLAG_KERS)) {
        app::DrawCarKers(g, ToInt(tanksEnd) + 2, top + 40, car, car.kers_, 0.0f, UNANCHORED, 0.5f, 0);
    }
    const ScopedZoom small(g, left + 80, top + 48, SMALL);
    app::DrawNumFuel(g, car.GetFuelCost(true), 0, 0, *App().itemData_[ItemData::ID_FUEL], RIGHT_BOTTOM);
}

void DrawCarRow(const Row& row, const Ref<Car>& car, int loop) {
    constexpr int WORK_ANALYSING = 4;
    constexpr int WORK_EVOLVING = 5;
    const auto& [g, left, right, top, color] = row;
    app::DrawDuraCircle(g, left + 45, top + 38, car->durability_, car->GetDurabilityMax(), 1.0f);
    // The car is drawn after the durability circle, so that it stands on top of it.
    DrawShownCar(g, car, left + 45, top + 38, loop);
    // A destroyed car shows neither tanks nor fuel cost, but keeps its summary.
    if (car->state_ != Car::STATE_DESTROY) DrawSupplies(row, *car);
    DrawSummary(row, *car, car->name_);
    if (car->lock_) app::DrawLock(g, left + 5, top + 15, UNANCHORED);
    if (car->IsFameEntry()) {
        const ScopedZoom zoom(g, left + 5, top + 25, 0.67f);
        app::DrawIcon(g, 0, 0, *App().entryData_[EntryData::ID_FAME_GP]);
    }
    if (car->state_ == Car::STATE_ANALYSIS)
        DrawGame(g, RESGAME_WORKSTR, WORK_ANALYSING, left + 5, top + 49, LEFT_BOTTOM);
    if (car->state_ == Car::STATE_EVOLUTION)
        DrawGame(g, RESGAME_WORKSTR, WORK_EVOLVING, left + 5, top + 49, LEFT_BOTTOM);
    // The guide points at a single car, the one whose id is kept in the save data.
    if (app::IsTouchGuideVisible(TGUIDE_ANALYZE) && car->id_ == SaveInt(SAVEI_LEAD_SCRAP_CAR)) {
        app::DrawTouchGuide(g, left + 65, top + 25, GUIDE_LEFT);
    }
}

/// A hidden body counts only while it can be won, or once it has been.
String DescribeCollection() {
    int known = 0;
    int acquired = 0;
    for (const Ref<CarData>& body : app::Records(App().carData_)) {
        if (body->acquired_) acquired++;
        // An acquired body always counts as known, so the first number can't exceed the second.
        // With 12 acquired of 40 known the text reads 12/40.
        if (body->acquired_ || !body->Check(CarData::FLAG_HIDE) || body->CheckSpecialLotteryTerm()) known++;
    }
    return LT("<0>/<1>台", Concat(acquired, "\t", known));
}

void DrawNewCarRow(const Row& row, int loop) {
    const auto& [g, left, right, top, color] = row;
    if (const Ref<Character> driver = GetFirstDriver()) {
        // The driver's frame alternates between 2 and 3 every eight ticks: 0 to 7 give 2, 8 to 15
        // give 3. Without a driver the rest of the row is still drawn.
        app::DrawChara(g, left + 33, top + 33, RESBODY_W_TUNE, 2 + loop / 8 % 2, *driver, 0, -1);
    }
    DrawGame(g, RESGAME_STAND, 0, left + 45, top + 40);
    // All stages of the chassis are drawn at one spot, one over the other, to form the whole.
    for (int stage = 0; stage < App().resGame_->seb[RESGAME_CHASSIS]->GetMaxFrame(); stage++) {
        DrawGame(g, RESGAME_CHASSIS, stage, left + 45, top + 40);
    }
    DrawText(g, "新車を開発する", 140, top + 25, COLOR_BLACK_TEXT, CENTER);
    const ScopedFont tiny(g, 8);
    DrawText(g, DescribeCollection(), right - 8, top + 48, INK, RIGHT_BOTTOM);
    DrawText(g, "獲得車種", right - 42, top + 48, LABEL, RIGHT_BOTTOM);
    if (app::IsTouchGuideVisible(TGUIDE_GARAGE)) app::DrawTouchGuide(g, left + 65, top + 25, GUIDE_LEFT);
}

void DrawKitRow(const Row& row, const DataPack& pack) {
    const auto& [g, left, right, top, color] = row;
    const Ref<CarKit> kit = pack.Get<CarKit>();
    app::DrawDuraCircle(g, left + 15, top + 35, kit->duraRatio_, 100, 0.34f);
    {
        const ScopedZoom half(g, left + 16, top + 31, 0.5f);
        app::DrawNumImage(g, RESCOM_NUM_HP, "", kit->duraRatio_, ":", 0, 0, 0, CENTER);
    }
    app::DrawKit(g, left + 45, top + 38, kit, 0.5f, false, false);
    // A row can stand for several equal kits; `opt_[0]` is their number, shown only from two
    // upwards.
    if (pack.opt_[0] > 1)
        app::DrawNumImage(g, RESCOM_NUM_STATUS, ":", pack.opt_[0], "", left + 61, top + 33, 0, UNANCHORED);
    // A kit is no car in the garage, so the car that it supplies lends its rank, level and gauges
    // to the shared summary.
    DrawSummary(row, *kit->GetCar(), kit->GetName(true));
    if (kit->lock_) app::DrawLock(g, left + 9, top + 15, UNANCHORED);
    const ScopedFont tiny(g, 8);
    // The colour is based on the same cost, without a drive, that `OpenRow` tests, so it agrees
    // with what a tap will do.
    DrawText(g, GetLowestPriceText(pack), left + 45, top + 48, ColorOfPrice(app::GetDevelopCarCost(pack, -1)),
             CENTER_BOTTOM);
}

void DrawPartsRow(const Row& row, const DataPack& pack) {
    const auto& [g, left, right, top, color] = row;
    const Ref<Parts> parts = pack.Get<Parts>();
    DrawPartsIcon(g, parts, left + 15, top + 1);
    // The name takes the room that a part's name is given, in every language.
    g.SetColor(color);
    GraphicsExtensions::DrawString(g, &pack, left + 35, top + 4, Graphics::ANCHOR_TOP_LEFT);
    // The lock takes the place of the type's name, so a locked part doesn't show its type here.
    if (parts->lock_) {
        app::DrawLock(g, right - 70, top + 4, UNANCHORED);
    } else {
        DrawFitted(g, parts->GetPartsType()->name_, right - 91, top + 4, 42, LABEL, CENTER);
    }
    if (parts->HasLevel()) {
        app::DrawSebLevel(g, right - 32, top + 3, parts->GetRare(), RIGHT);
        app::DrawLevel(g, right - 10, top + 3, *parts, app::OWN_LEVEL, RIGHT);
    }
    if (app::CheckWorkEvolution(*parts)) app::DrawWorkEvolutionMark(g, left - 8, top, parts, UNANCHORED);
    // Drawing has a side effect: a part's data counts as read once its row has been on screen, not
    // when the tab is opened. The mark below depends on `new_`, a separate flag.
    parts->GetData()->read_ = true;
    if (parts->GetData()->new_) app::DrawNew(g, left + 9, top + 1, UNANCHORED, 0.67f);
    // Only a part that is fitted to a car gets that car's icon; parts in stock have no carrier.
    if (const Ref<Car> carrier = parts->GetEquipCar()) app::DrawIcon(g, left - 6, top + 1, *carrier, true);
}

void DrawRow(SubForm& form, Graphics& g, const WindowRect& wnd, int index) {
    const int line = index - form.scrollValue_;
    const int width = wnd.boxRight - wnd.boxLeft;
    const bool isParts = form.page_ == TAB_PARTS;
    const int top = wnd.boxTop + (isParts ? 6 + 20 * line : 5 + 55 * line);
    const Rect area =
        isParts ? Rect(wnd.boxLeft + 14, top + 1, width - 23, 16) : Rect(wnd.boxLeft + 4, top - 2, width - 8, 52);
    const Row row{g, wnd.boxLeft, wnd.boxRight, top, LightRow(g, area, index == form.select_)};
    // The row's index is packed into the touch value beside `VALUE_SELECT`, so a tap on the area
    // names its row.
    GameView::AddTouch(g, GameView::ID_SLIST, area.X, area.Y, area.Width - 1, area.Height,
                       GameView::VALUE_SELECT | index, TouchOption::Create(TouchOption::FLAG_MARKER));
    if (isParts) {
        DrawPartsRow(row, *RowsOf(form, TAB_PARTS)[index]);
        return;
    }
    // The last visible line gets no rule, as the box's edge follows it.
    if (line < CountShownRows(form) - 1)
        DrawLine(g, row.left + 2, top + 51, row.right - 3, top + 51, app::COLOR_RULED_LINE);
    if (form.page_ == TAB_KITS) {
        DrawKitRow(row, *RowsOf(form, TAB_KITS)[index]);
    } else if (form.list1_[index] == NEW_CAR_ROW) {
        // A car may have left the garage since the rows were last checked in the update; such a
        // row is left blank instead of reading past the end.
        DrawNewCarRow(row, form.loopCounter_);
    } else if (form.list1_[index] < App().garage_.Size()) {
        DrawCarRow(row, App().garage_[form.list1_[index]], form.loopCounter_);
    }
}

void DrawTabs(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // The icons follow the order of the `TAB_` constants, since each strip item looks its icon up
    // by `index_`.
    constexpr std::array<int, TAB_COUNT> ICONS{ICON_CAR, 64, 23};
    const Rect band(wnd.left - 1, wnd.top, wnd.width + 3, wnd.boxTop - wnd.top);
    // The strip moves while it is swiped; the clip keeps its icons between the window's top and
    // the box.
    const ScopedClip inBand(g, band.X, band.Y, band.Width, band.Height);
    DrawCom(g, RESCOM_CATE_BACK, 0, band.X, band.Y + 1);
    form.swipeBox_->Draw(g, band.X, band.Y, band.Width, band.Height,
                         [&](Graphics& tabG, int x, int y, int width, int height, SwipeBox::SwipeItem& tab) {
                             if (tab.index_ == form.page_) DrawTabLight(tabG, x + width / 2, y + height / 2);
                             DrawCom(tabG, RESCOM_ICON, At(ICONS, tab.index_), x + width / 2 - 7, y + height / 2 - 7);
                         });
}

void DrawPartsFooter(SubForm& form, Graphics& g, const WindowRect& wnd) {
    DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 39, wnd.boxRight - 3, wnd.boxBottom - 39, app::COLOR_RULED_LINE);
    // With no parts at all the rule is still drawn, but there is no selected row to describe.
    if (form.select_ >= CountRows(form)) return;
    const Ref<Parts> parts = RowsOf(form, TAB_PARTS)[form.select_]->Get<Parts>();
    DrawPartsInfo(g, wnd.boxLeft + 5, wnd.boxBottom - 33, wnd.boxWidth - 10, parts, nullptr, false, 10);
    DrawParagraph(g, parts->GetExplain(), wnd.boxLeft, wnd.boxBottom - 17, wnd.boxWidth, 12, INK, CENTER);
}

void TYPE_GARAGE_LIST_Draw(SubForm& form, Graphics& g) {
    // The height eases from 21 to 216 over the opening frames, and the contents wait until it is
    // done, as they are laid out for the full box.
    const int height = Graph::Easing(21, 216, OPENING_FRAMES, form.frame_, 80);
    const WindowRect wnd = form.DrawWindow(g, 218, height, "ガレージ", 8, 24, 8, WNDFLAG_BOX);
    if (form.frame_ < OPENING_FRAMES) return;
    DrawTabs(form, g, wnd);
    DrawSwipeScroll(form, g, wnd, *form.swipeBox_);
    DrawScroll(form, g, wnd, CountRows(form), CountShownRows(form), 0, GameView::VALUE_SELECT);

    const ScopedFont small(g, 10);
    // A short list ends early: five rows with a scroll of 3 and three lines draw only rows 3 and
    // 4.
    const int end = std::min(form.scrollValue_ + CountShownRows(form), CountRows(form));
    for (int index = form.scrollValue_; index < end; index++) {
        DrawRow(form, g, wnd, index);
    }
    if (form.page_ == TAB_PARTS) DrawPartsFooter(form, g, wnd);
}

void TYPE_GARAGE_LIST_SoftLabels(SubForm& form, SoftLabels& labels) {
    constexpr int NO_CAR = -1;
    // Labels can be asked for when the rows are not there yet, so the list is checked before it is
    // indexed.
    if (form.page_ != 0 || !form.list1_ || form.list1_.Length() == 0) return;
    if (form.list1_[form.select_] != NO_CAR) labels.left = SOFT_UEHE;
}

}  // namespace

// The window's functions are local to this unit, so the registry entry is what makes them
// reachable through `TYPE_GARAGE_LIST`.
void RegisterGarageListWindows(WindowRegistry& windows) {
    windows.Add(TYPE_GARAGE_LIST,
                {.init = TYPE_GARAGE_LIST_Init, .draw = TYPE_GARAGE_LIST_Draw, .update = TYPE_GARAGE_LIST_Update});
    windows.AddSoftLabels({TYPE_GARAGE_LIST}, TYPE_GARAGE_LIST_SoftLabels);
}

}  // namespace game
