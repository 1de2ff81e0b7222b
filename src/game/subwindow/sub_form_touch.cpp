// How a window takes touches, and the fields that its touch areas set.

#include "framework/app/touch_event.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_panel.h"
#include "game/screen/swipe_box.h"
#include "game/screen/touch_ids.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

const WindowTraits& GetTraits(int type) {
    return WindowRegistry::GetInstance().GetWindow(type).traits;
}

// Some touch values hold two numbers of a byte each.
constexpr int HighByte(int value) {
    // The mask after the shift keeps the result between 0 and 255, even for a negative value. A
    // touch value of 0x0305 gives 3 here and 5 from `LowByte`.
    return (value >> 8) & 0xFF;
}
constexpr int LowByte(int value) {
    return value & 0xFF;
}

/// The first row of a list of people may be a heading, which cannot be selected.
void SelectRow(SubForm& form, int row) {
    // An entry of -10 or lower in the first place of `list1_` is a heading, not a person.
    constexpr int FIRST_HEADING = -10;
    constexpr int ROWS_SHOWN = 7;
    form.select_ = row;
    // The people lists' own drawing has each row clear the second cursor too; the shared table only sets the row.
    if (GetTraits(form.type_).rowClearsSelect2) form.select2_ = 0;

    // The length is tested before the first entry is read, so an empty list is left alone. A list
    // with nothing but a heading also stops here: row 0 stays selected because there is no row 1
    // to move to.
    if (!GetTraits(form.type_).headedList || row != 0 || !form.list1_ || form.list1_.Length() < 2 ||
        form.list1_[0] > FIRST_HEADING)
        return;
    form.select_ = 1;
    form.ScrollUpdate(form.list1_.Length(), ROWS_SHOWN);
    // The heading stays in view above its first person.
    if (form.scrollValue_ == 1) form.scrollValue_ = 0;
}

// For window types with a paired first row, one touch sets both cells: 0x0204 puts 2 in the first
// and 4 in the second. Other types store the whole value, which is then not limited to a byte.
void SetFirstOfList(SubForm& form, int value) {
    if (GetTraits(form.type_).pairedFirstRow) {
        form.list1_[0] = HighByte(value);
        form.list1_[1] = LowByte(value);
    } else {
        form.list1_[0] = value;
    }
}

void SelectRowOfPage(SubForm& form, int row) {
    constexpr int PARTS_SHOWN = 6;
    // The row that `ScrollControl` returns replaces the touched one, so the number stored below
    // can differ from the one the touch carried.
    if (GetTraits(form.type_).scrollsPages)
        row = form.ScrollControl(form.qlist1_[form.page_].Length(), PARTS_SHOWN, row);
    // The row is kept per page, so turning to another page and back finds the earlier choice
    // again. `page_` must be a valid index of `list3_`, and of `qlist1_` too where the pages
    // scroll.
    form.list3_[form.page_] = row;
}

// `OnTouchEvent` returns false when it has used the touch, hence the negation. A window without
// this box has a null reference, which takes nothing.
bool IsTakenBySwipeBox(const Ref<SwipeBox>& box, TouchEvent& e) {
    return box && !box->OnTouchEvent(e);
}

// The panels are asked in turn: once the factory info has taken the touch, the shop panel does not
// see it.
bool IsTakenByMainScreen(TouchEvent& e) {
    GameForm& screen = *App().frmGame_;
    return !screen.OnTouchFactoryInfo(e) || !screen.OnTouchShopPanel(e);
}

}  // namespace

// Offers the touch to the popup panel, the swipe boxes, the main screen's panels and at last the
// handler registered for the touched area. The first to take it ends the search, so the order
// decides who wins where areas overlap. False means that the touch is used up, true that it may go
// on.
bool SubForm::OnTouchEvent(TouchEvent& e) {
    if (popupPanel_ && !popupPanel_->OnTouchEvent(e)) {
        // A button that opens another window closes the panel, and that window replaces this one.
        const bool replaced = !Active() && !popupPanel_->IsOpen();
        if (replaced) Pop();
        return replaced;
    }
    if (IsTakenBySwipeBox(swipeBox2_, e) || IsTakenBySwipeBox(swipeBox_, e)) return false;
    if (GetTraits(type_).mainScreenPanels && IsTakenByMainScreen(e)) {
        if (!app::IsTopForm(*this)) app::RemoveAllMenuForms();
        return false;
    }

    // A touch outside the touch areas has no component and goes on to others, as does one on an
    // area whose id has no handler.
    if (!e.component) return true;
    const auto handler = WindowRegistry::GetInstance().GetTouchHandler(e.component->id);
    return handler == nullptr || handler(*this, e);
}

// The mask picks the field, while the base class gets `type` unmasked for the kinds that a window
// does not keep itself. `index` matters only to the base class.
int SubForm::GetTouchValue(int type, int index) {
    switch (type & TouchIds::VALUE_TYPE_MASK) {
        case TouchIds::VALUE_SELECT:
            return select_;
        case TouchIds::VALUE_SELECT2:
            return select2_;
        case TouchIds::VALUE_SELECT3:
            return select3_;
        case TouchIds::VALUE_SELECTS:
            // Packs two signed bytes, the first one high. `LowByte` stops the sign bits of a
            // negative second number from overwriting the first: 3 and -1 give 0x03FF. The cast
            // carries the sign of the first: -1 and 2 give -254.
            return static_cast<int16_t>(selects_[0] << 8 | LowByte(selects_[1]));
        case TouchIds::VALUE_SCROLL:
            return scrollValue_;
        case TouchIds::VALUE_FOCUS:
            return focus_;
        case TouchIds::VALUE_PAGE:
            return page_;
        case TouchIds::VALUE_BUILDCATEGORY:
            return buildCategory_;
        case TouchIds::VALUE_LIST_1_0:
            return list1_[0];
        case TouchIds::VALUE_LIST_1_1:
            return list1_[1];
        case TouchIds::VALUE_LIST_3_ALL:
            return list3_[page_];
        case TouchIds::VALUE_VAL_3:
            return value3_;
        case TouchIds::VALUE_NITRO_GAUGE:
            return value1_;
        default:
            return MyFormBase::GetTouchValue(type, index);
    }
}

void SubForm::SetTouchValue(int type, int value) {
    switch (type & TouchIds::VALUE_TYPE_MASK) {
        case TouchIds::VALUE_SELECT:
            // The selection goes through `SelectRow` because a touch on a heading must end on row
            // 1, so reading the value back may not give what was set.
            SelectRow(*this, value);
            break;
        case TouchIds::VALUE_SELECT2:
            select2_ = value;
            break;
        case TouchIds::VALUE_SELECT3:
            select3_ = value;
            break;
        case TouchIds::VALUE_SELECTS:
            // The casts to `int8_t` bring back the signs that the packing in `GetTouchValue`
            // folded into bytes: 0xFF becomes -1 again.
            selects_[0] = static_cast<int8_t>(HighByte(value));
            selects_[1] = static_cast<int8_t>(LowByte(value));
            break;
        case TouchIds::VALUE_SCROLL:
            scrollValue_ = value;
            break;
        case TouchIds::VALUE_FOCUS:
            focus_ = value;
            break;
        case TouchIds::VALUE_PAGE:
            page_ = value;
            break;
        case TouchIds::VALUE_BUILDCATEGORY:
            buildCategory_ = value;
            scrollValue_ = 0;
            select_ %= 2;  // The top row, in the same one of the two columns.
            break;
        case TouchIds::VALUE_LIST_1_0:
            SetFirstOfList(*this, value);
            break;
        case TouchIds::VALUE_LIST_1_1:
            list1_[1] = value;
            break;
        case TouchIds::VALUE_LIST_1_ALL:
            // The high byte is the index and the low byte the new entry, so 0x0205 sets
            // `list1_[2]` to 5. Entries set this way lie between 0 and 255.
            list1_[HighByte(value)] = LowByte(value);
            break;
        case TouchIds::VALUE_LIST_3_ALL:
            SelectRowOfPage(*this, value);
            break;
        case TouchIds::VALUE_VAL_3:
            value3_ = value;
            break;
        case TouchIds::VALUE_NITRO_GAUGE:
            // The first two entries of `list1_` are the lower and upper limit. With 10 and 50
            // there, 70 becomes 50 and 5 becomes 10.
            value1_ = std::max(std::min(value, list1_[1]), list1_[0]);
            break;
        default:
            MyFormBase::SetTouchValue(type, value);
    }
}

}  // namespace game
