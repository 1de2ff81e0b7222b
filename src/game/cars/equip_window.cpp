// Changing the part in slot `arg1_` of `car_`, which now holds `parts_`.
#include <algorithm>

#include "game/cars/composition.h"
#include "game/cars/parts_info.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/screen/command_drawing.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/graphics_extensions.h"
#include "game/screen/icon_drawing.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int ROWS_SHOWN = 5;
// The slot type that names no parts type; such a slot takes parts of various types, as `Fits`
// decides.
constexpr int FREE_SLOT = -1;

/// `mode_` in which the rows show performances in place of type and fuel.
constexpr int SHOWS_PERFORMANCES = 1;

/// The rows, kept here in place of the window's `ary1_`. A row is the part itself in place of its pack; the [0]
/// option that marks a part of which the car already carries one of its kind is worked out as the row is drawn and
/// again when it is fitted.
struct Equip {
    /// A null row takes the part off.
    Vector<Ref<Parts>> rows;
};

Vector<Ref<Parts>>& RowsOf(SubForm& form) {
    return form.State<Equip>().rows;
}

/// Null also when there are no rows.
Ref<Parts> GetSelected(SubForm& form) {
    // Null may stand for the row that takes the part off or for an empty list, so a caller that
    // must tell them apart checks the size first.
    return form.select_ < RowsOf(form).Size() ? RowsOf(form)[form.select_] : nullptr;
}

/// Once a row has been touched, the window previews it.
bool HasFocus(const SubForm& form) {
    // `TYPE_EQUIP_PARTS_Init` clears the focus when a part is fitted, and the touch areas of the
    // rows set it. Without focus the specs show the car as it is.
    return form.focus_ == 1;
}

int GetSlotType(const SubForm& form) {
    return At(form.car_->GetEquipCategory(), form.arg1_);
}

// A typed slot takes its own type alone. A free one takes what is flagged as equipment but not as
// a main part.
bool Fits(const Parts& parts, int slotType) {
    const PartsTypeData& type = *parts.GetPartsType();
    if (slotType != FREE_SLOT) return type.id_ == slotType;
    return type.Check(PartsTypeData::FLAG_EQUIP) && !type.Check(PartsTypeData::FLAG_MAIN);
}

bool IsOption(const Parts& parts) {
    return parts.GetData()->type_ == PartsTypeData::ID_OPTION;
}

/// A car carries one part of each type; of the options, one of each model.
bool IsDuplicate(const SubForm& form, const Ref<Parts>& parts) {
    // Taking off, keeping the fitted part and filling a typed slot are no duplicates. The part now
    // in this slot is left out of the comparison below, since the new one would replace it.
    if (!parts || parts == form.parts_ || GetSlotType(form) != FREE_SLOT) return false;
    return std::ranges::any_of(form.car_->parts_, [&](const Ref<Parts>& other) {
        if (!other || other == form.parts_) return false;
        // Two options of different models may be carried together, two of the same model may not.
        // For other parts the same type is enough to clash, whatever the model.
        return IsOption(*parts) ? other->modelId_ == parts->modelId_ : other->GetPartsType() == parts->GetPartsType();
    });
}

/// Those of the fitted part's model come first, and then those of its type.
std::vector<Ref<Parts>> ListStoredParts(const SubForm& form) {
    // The store is put in order first, and the stable sort below keeps that order within each
    // group.
    App().store_->Sort(nullptr);
    std::vector<Ref<Parts>> stored;
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        if (const Ref<Parts> parts = pack->Get<Parts>(); parts && Fits(*parts, GetSlotType(form)))
            stored.push_back(parts);
    }
    if (!form.parts_) return stored;
    // False sorts before true, so the fitted model gives (false, false), another model of its type
    // (true, false) and the rest (true, true).
    std::ranges::stable_sort(stored, {}, [&](const Ref<Parts>& parts) {
        return std::pair(parts->modelId_ != form.parts_->modelId_,
                         parts->GetPartsType() != form.parts_->GetPartsType());
    });
    return stored;
}

// With a part fitted, row 0 takes it off and row 1 is the part itself, selected. For an empty slot
// the list holds stored parts alone and may be empty.
void TYPE_EQUIP_PARTS_Init(SubForm& form) {
    if (form.parts_) {
        RowsOf(form) = {nullptr, form.parts_};
        form.select_ = 1;
        form.focus_ = 0;
        // A destroyed car can have the part taken off but not exchanged, so the store is not
        // listed.
        if (form.car_->state_ == Car::STATE_DESTROY) return;
    }
    for (const Ref<Parts>& parts : ListStoredParts(form)) {
        RowsOf(form).Add(parts);
    }
    app::EndEvent(EVENT_FIRST_GET_PARTS);
}

/// A composition may have used listed parts up.
void DropLostRows(SubForm& form) {
    // The selected part is held across the removal because its index may change. The null row
    // stays. If the selected part is gone, the selection falls back to the first row.
    const Ref<Parts> selected = GetSelected(form);
    std::erase_if(RowsOf(form).List(), [](const Ref<Parts>& parts) { return parts && !IsOwned(*parts); });
    form.select_ = std::max(RowsOf(form).IndexOf(selected), 0);
}

// A duplicate gets a message and the window stays open. Confirming the part already fitted closes
// the window without a sound or a change. Null empties the slot.
void Confirm(SubForm& form, const Ref<Parts>& parts) {
    constexpr int VIBRATION_MILLIS = 10;
    if (IsDuplicate(form, parts)) {
        form.Push(IsOption(*parts) ? LT("<0>は既に装着されてます", parts->GetData()->GetName(0, -1))
                                   : LT("<0>ﾊﾟｰﾂが装着済みです", parts->GetPartsType()->name_));
        return;
    }
    if (parts != form.parts_) {
        form.car_->SetEquip(form.arg1_, parts);
        app::PlaySe(parts ? RESSOUND_PIKO : RESSOUND_REMOVE);
        app::Vibrator(VIBRATION_MILLIS);
        app::ClearTouchGuide(TGUIDE_PARTS);
    }
    form.Pop();
}

bool TYPE_EQUIP_PARTS_Update(SubForm& form) {
    // An answer is waiting when a child window has closed. A result closes this window too, with
    // `RESULT_EVOLVING`; `NO_RESULT` keeps it open, and the rows are cleaned before the code below
    // uses them.
    if (const std::optional<int> composed = TakeAnswer(form)) {
        if (*composed != SubForm::NO_RESULT) return form.Pop(RESULT_EVOLVING);
        DropLostRows(form);
    }
    form.ScrollControl(RowsOf(form).Size(), ROWS_SHOWN);
    // With no rows the key does nothing. Without the size check, null would equal the empty slot
    // in `Confirm` and close the window.
    if (IsDecidePressed() && !RowsOf(form).IsEmpty()) {
        Confirm(form, GetSelected(form));
    } else if (IsKeyPressed(Canvas::KEY_USER1) && GetSelected(form)) {
        // The row that takes the part off has nothing to compose, hence the test for null.
        OpenChild(form, TYPE_COMPOSE_MATERIAL).parts_ = GetSelected(form);
    } else if (app::IsPushSoftLabel(SOFT_KIRIKAE)) {
        form.mode_ = SHOWS_PERFORMANCES - form.mode_;
    } else if (IsBackPressed()) {
        form.Pop();
    }
    return true;
}

/// A spec as it would be with the selected row's part.
int Preview(SubForm& form, int id) {
    // The selected part is really placed in the car's slot while the spec is computed, and
    // `putBack` restores the fitted one when the function is left, by an exception too. `slot`
    // refers into `parts_`, so that list must not be resized in between. Without focus nothing is
    // exchanged and the result is the current spec.
    Ref<Parts>& slot = form.car_->parts_[form.arg1_];
    const Ref<Parts> fitted = HasFocus(form) ? std::exchange(slot, GetSelected(form)) : slot;
    const Finally putBack([&] { slot = fitted; });
    return form.car_->GetSpeck2(id, true, true);
}

void DrawSpeck(SubForm& form, Graphics& g, const app::Slot& cell, int y, int id) {
    constexpr int LOSS_COLOR = app::Opaque(255, 60, 60);
    const int value = Preview(form, id);
    // The difference to the car as it stands, drawn beside the value: 45 against a current 40
    // shows 45 and a change of 5 in the better colour. No change draws nothing.
    const int change = value - form.car_->GetSpeck2(id, true, true);
    DrawText(g, CarData::SPECKNAMES2[id], cell.left, y, LABEL);
    DrawText(g, CarData::GetSpeckText(id, value, false, true), cell.right - 17, y, INK, RIGHT);
    if (change != 0) DrawText(g, Signed(change), cell.right - 16, y, change > 0 ? BETTER : LOSS_COLOR);
}

void DrawDurability(SubForm& form, Graphics& g, const app::Slot& cell, int y) {
    Car& car = *form.car_;
    // With focus, the current durability is also the one the car would have with the selected
    // part; the maximum beside it comes from `Preview`.
    const int durability = HasFocus(form) ? car.GetEquipDurability(form.arg1_, GetSelected(form))[0] : car.durability_;
    constexpr int LABEL_WIDTH = 22;
    DrawFitted(g, "耐久", cell.left, y, LABEL_WIDTH, LABEL);
    // The room that the label leaves, into which an English figure too wide for it is fitted.
    const int room = cell.right - cell.left - std::min(g.StringWidth("耐久"), LABEL_WIDTH) - 2;
    DrawFitted(g, Concat(durability, "/", Preview(form, CarData::SPECK_DURABILITY)), cell.right, y, room, INK, RIGHT);
}

// Here a lower value is the gain. A drop gets its own colour, and a rise is negated for
// `ColorOfChange`, so that it counts as a worsening.
void DrawMileage(SubForm& form, Graphics& g, int right, int y) {
    constexpr int SAVING_COLOR = app::Opaque(60, 60, 255);
    const int value = Preview(form, CarData::SPECK_MILEAGE);
    const int change = value - form.car_->GetSpeck2(CarData::SPECK_MILEAGE, true, true);
    DrawText(g, CarData::GetSpeckText(CarData::SPECK_MILEAGE, value, false, true), right, y,
             change < 0 ? SAVING_COLOR : ColorOfChange(-change), RIGHT);
}

void DrawCarAndSpecks(SubForm& form, Graphics& g, const WindowRect& wnd) {
    app::DrawDuraCircle(g, wnd.boxLeft + 34, wnd.boxTop - 14, form.car_->durability_, form.car_->GetDurabilityMax(),
                        1.0f);
    DrawShownCar(g, form.car_, wnd.boxLeft + 34, wnd.boxTop - 14, form.loopCounter_);

    const ScopedFont tiny(g, 8);
    const auto lineY = [&](int line) { return wnd.boxTop - 35 + 12 * line; };
    app::Slot first = app::GetEvenlyDivisionArea(wnd.boxLeft + 80, wnd.boxRight - 10, 10, 0, 2, true);
    app::Slot second = app::GetEvenlyDivisionArea(wnd.boxLeft + 80, wnd.boxRight - 10, 10, 1, 2, true);
    // Moves the boundary between the two equal columns 5 to the right, which gives the design
    // specs and their changes more room.
    first.right += 5;
    second.left += 5;
    int line = 0;
    for (int id : CarData::DESIGNSPECKS) {
        DrawSpeck(form, g, first, lineY(line++), id);
    }
    DrawDurability(form, g, second, lineY(0));
    DrawMileage(form, g, second.right, lineY(2));
}

void DrawPerformances(Graphics& g, const WindowRect& wnd, const Ref<Parts>& parts, int y) {
    const Array<int> shown = parts->GetData()->displayPerformances_;
    // Lines the columns up with the right edge: a single performance starts 55 from it, two start
    // at 105 and 55.
    const int left = wnd.boxRight - 55 - 50 * std::min(shown.Length() - 1, 1);
    for (int index = 0; index < shown.Length(); index++) {
        if (!DrawPartsPerfomanceInfo(g, left + 50 * index, y, 45, shown[index], parts, nullptr)) break;
    }
}

/// `lit` is the text colour of the row: that of the selection on the selected row, focused or not, else ink.
void DrawPartsRow(SubForm& form, Graphics& g, const WindowRect& wnd, const Ref<Parts>& parts, int y, int lit) {
    constexpr int NAME_WIDTH = 60;
    // A duplicate is grey even when selected. It can still be chosen, and `Confirm` then explains
    // why it does not fit.
    const int color = IsDuplicate(form, parts) ? GREY : lit;
    DrawPartsIcon(g, parts, wnd.boxLeft + 10, y - 3);
    if (app::CheckWorkEvolution(*parts)) app::DrawWorkEvolutionMark(g, wnd.boxLeft - 8, y - 3, parts, UNANCHORED);
    if (form.mode_ == SHOWS_PERFORMANCES) {
        DrawPerformances(g, wnd, parts, y);
        // Made after the performances are drawn, so it cuts the name alone, which could otherwise
        // run into them.
        const ScopedClip clip(g, wnd.boxLeft + 30, y - 2, NAME_WIDTH, 14);
        DrawText(g, DataPack(parts).GetName(), wnd.boxLeft + 30, y, color);
        return;
    }
    // The name takes the room that a part's name is given, in every language.
    g.SetColor(color);
    const DataPack pack(parts);
    GraphicsExtensions::DrawString(g, &pack, wnd.boxLeft + 30, y, Graphics::ANCHOR_TOP_LEFT);
    DrawFitted(g, parts->GetPartsType()->name_, wnd.boxRight - 91, y, 42, LABEL, CENTER);
    DrawText(g, app::GetFuelText(parts->GetFuelCost(-1)), wnd.boxRight - 10, y, color, RIGHT);
}

void DrawRow(SubForm& form, Graphics& g, const WindowRect& wnd, int row) {
    const Ref<Parts> parts = RowsOf(form)[row];
    const int y = wnd.boxTop + 9 + 20 * (row - form.scrollValue_);
    const Rect area(wnd.boxLeft + 29, y - 2, wnd.boxRight - wnd.boxLeft - 38, 14);
    // The fitted part's band is painted before `LightRow`, so the light of a focused selection
    // lies on top of it.
    if (parts && parts == form.parts_) g.FillRect(area.X, area.Y, area.Width, area.Height, app::COLOR_SELECTED);
    // A part's light starts to the right of its icon. The row that takes the part off has no icon
    // and is lit from further left.
    const int litFrom = wnd.boxLeft + (parts ? 29 : 9);
    const bool selected = row == form.select_;
    LightRow(g, Rect(litFrom, area.Y, wnd.boxRight - 8 - litFrom, area.Height), HasFocus(form) && selected);
    const int lit = selected ? app::COLOR_SELECT_TEXT : INK;
    if (parts) {
        DrawPartsRow(form, g, wnd, parts, y, lit);
    } else {
        DrawText(g, "[パーツを外す]", wnd.boxLeft + wnd.boxWidth / 2, y, lit, CENTER);
    }
    // A touch selects the row and sets the focus to 1 as well, which is what turns the preview on.
    AddTouchRect(g, GameView::ID_SLIST, area, GameView::VALUE_SELECT | row,
                 TouchOption::Create(TouchOption::FLAG_MARKER)->ExtendValues(GameView::VALUE_FOCUS | 1));
}

void TYPE_EQUIP_PARTS_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 218, 206, "パーツの変更", 8, 44, 21, WNDFLAG_BOX);
    const int rows = RowsOf(form).Size();
    DrawCarAndSpecks(form, g, wnd);
    DrawScroll(form, g, wnd, rows, ROWS_SHOWN, 0, GameView::VALUE_SELECT);

    const ScopedFont small(g, 10);
    // The upper bound is cut to the number of rows, so a short list or the end of a long one does
    // not read past the last row.
    for (int row = form.scrollValue_; row < std::min(form.scrollValue_ + ROWS_SHOWN, rows); row++) {
        DrawRow(form, g, wnd, row);
    }
    DrawLine(g, wnd.boxLeft + 2, wnd.boxBottom - 19, wnd.boxRight - 3, wnd.boxBottom - 19, app::COLOR_RULED_LINE);
    const Ref<Parts> selected = GetSelected(form);
    DrawPartsInfo(g, wnd.boxLeft + 5, wnd.boxBottom - 15, wnd.boxWidth - 10, selected, nullptr, false, 10);
    // The row that takes the part off has no explanation, so it shows the general prompt even with
    // focus.
    const String hint = HasFocus(form) && selected ? selected->GetExplain() : "装着するパーツを選んでください";
    DrawFitted(g, hint, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), wnd.boxWidth, LABEL, CENTER);
}

}  // namespace

void RegisterEquipWindows(WindowRegistry& windows) {
    // `SOFT_KIRIKAE` is the label that `TYPE_EQUIP_PARTS_Update` tests to switch between the two
    // kinds of rows.
    windows.AddTraits({TYPE_EQUIP_PARTS}, {.labels = {SOFT_KIRIKAE, SOFT_MODORU}});
    windows.Add(TYPE_EQUIP_PARTS,
                {.init = TYPE_EQUIP_PARTS_Init, .draw = TYPE_EQUIP_PARTS_Draw, .update = TYPE_EQUIP_PARTS_Update});
}

}  // namespace game
