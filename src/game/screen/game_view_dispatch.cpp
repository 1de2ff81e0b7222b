// What a touch on the view does when the top form leaves it alone: it presses keys and sets the form's values.
#include <limits>

#include "framework/app/canvas.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"
#include "host/settings.h"

namespace game {
namespace {

using View = GameView;
using Area = Ref<TouchComponent>;

constexpr int NO_FOCUS = -1;
/// In pixels a second.
constexpr float ARROW_EFFECT_SPEED = 10;

Canvas& Keys() {
    return Canvas::GetInstance();
}

bool IsTyped(int value) {
    return (value & View::VALUE_TYPE_MASK) != 0;
}

bool IsRelease(const TouchEvent& e) {
    return e.type == TouchEvent::TYPE_LOST || e.type == TouchEvent::TYPE_CANCEL;
}

int GetKeyOfId(int keyId) {
    return 1 << (keyId & 31);
}

/// The key that an untyped area stands for; a value of 0 is the select key.
int GetOwnKey(const TouchComponent& area) {
    return View::GetKey(area, area.value == 0 ? Canvas::KEY_SELECT : GetKeyOfId(area.value));
}

void ClickSelect(const TouchComponent& area) {
    Keys().KeyClick(View::GetKey(area, Canvas::KEY_SELECT));
}

void SetExtensions(TouchValueAccessor& form, const Area& area) {
    if (!area || !area->option || !area->option->extendValues) return;
    for (const int value : area->option->extendValues) {
        View::Set(form, value, nullptr);
    }
}

/// Sets the value under a finger that arrives or lifts; true when it lifts.
bool Choose(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_UP || e.type == TouchEvent::TYPE_ENTER) View::Set(e.component->value, e.component);
    return e.type == TouchEvent::TYPE_UP;
}

/// Sets the value of a typed area; false for one that stands for a key.
bool SetIfTyped(const Area& area) {
    if (IsTyped(area->value)) View::Set(area->value, area);
    return IsTyped(area->value);
}

Ref<TouchEffect> Flash(int effect, int picture, const Area& area) {
    return View::GetInstance().AddEffect(effect, area->paintX, area->paintY, picture, area);
}

void FlashArrow(const Area& area, bool pointsLeft, bool fliesLeft) {
    Flash(TouchEffect::ID_BUTTON, pointsLeft ? View::TEX_LEFT_ARW_L : View::TEX_RIGHT_ARW_L, area)->vx_ =
        fliesLeft ? -ARROW_EFFECT_SPEED : ARROW_EFFECT_SPEED;
}

void OnTouchTitleMenu(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_UP) ClickSelect(*e.component);
    if (e.type == TouchEvent::TYPE_ENTER) View::Set(View::VALUE_SELMENU, e.component->value, e.component);
}

void OnTouchDlgPage(const TouchEvent& e) {
    const Area& area = e.component;
    const int key = View::GetKey(*area, GetKeyOfId(area->value));
    if (IsRelease(e)) Keys().KeyUp(key);
    if (e.type != TouchEvent::TYPE_DOWN) return;
    // An arrow beside one item of a window focuses that item first, so that its key steps the item: without its
    // extension values it would step whichever item the window had focused before, not the one beside it.
    SetExtensions(*View::GetTouchValueAccessor(), area);
    Keys().KeyDown(key, true);
    // The flash is the pressed picture of the arrow that was drawn, and an arrow of frame 0 is drawn pointing left as
    // one of frame 3 is: taking only frame 3 for left would flash a right arrow over a left one.
    FlashArrow(area, View::PointsLeft(area->paintFrame), area->value == Canvas::KEYID_LEFT);
}

void OnTouchDlgCmd(const TouchEvent& e) {
    if (Choose(e)) ClickSelect(*e.component);
}

void OnTouchSubMenu(const TouchEvent& e) {
    OnTouchDlgCmd(e);
}

void OnTouchKeyClick(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_CLICK && !SetIfTyped(e.component)) Keys().KeyClick(GetOwnKey(*e.component));
}

void OnTouchKeyDown(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_DOWN && !SetIfTyped(e.component)) Keys().KeyDown(GetOwnKey(*e.component), true);
}

/// A key that is pressed when the finger lifts.
void OnTouchKeyUp(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_UP && !SetIfTyped(e.component)) Keys().KeyDown(GetOwnKey(*e.component), true);
}

/// The touched cell is the value.
void OnTouchTrackBar(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_CELL_DRAG) View::Set(e.component->value, e.dx, e.component);
}

void OnTouchOver(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_ON) View::Set(e.component->value, e.component);
}

void OnTouchKeyPress(const TouchEvent& e) {
    if (e.type == TouchEvent::TYPE_DOWN && !SetIfTyped(e.component)) Keys().KeyDown(GetOwnKey(*e.component), false);
    if (IsRelease(e) && !IsTyped(e.component->value)) Keys().KeyUp(GetOwnKey(*e.component));
}

/// While a submenu is open, sliding along the main menu closes it and moves on.
void OnTouchMainMenu(const TouchEvent& e) {
    const Area& area = e.component;
    if (!View::GetInstance().GetComponentId(View::ID_SUBMENU)) {
        if (Choose(e)) Keys().KeyClick(Canvas::KEY_SELECT);
        return;
    }
    if (e.type != TouchEvent::TYPE_UP && e.type != TouchEvent::TYPE_ENTER) return;
    // The submenu's area is the one registered while the last frame drew: when the submenu has closed since, the
    // main menu is on top, and popping the top form would close the menu under the finger. Without a main menu (its
    // area left from the last frame as well) there is nothing to switch, and reading its value would fail.
    const Ref<SubForm> menu = app::GetSubForm(TYPE_MAIN_MENU);
    if (!menu || View::Get(*menu, area->value) == (area->value & ~View::VALUE_TYPE_MASK)) return;
    if (!app::IsTopForm(*menu)) FormManager::GetInstance().Pop();
    View::Set(*menu, area->value, area);
}

/// The list that a scroll bar or a scroll button moves.
struct ScrollList {
    explicit ScrollList(const TouchComponent& area) {
        const Array<int>& args = area.option->args;
        rows = args[View::SCROLL_ROWS];
        visible = args[View::SCROLL_VISIBLE];
        if (args.Length() > View::SCROLL_FOCUS_TYPE) focusType = args[View::SCROLL_FOCUS_TYPE];
    }

    int ClampTop(int top) const { return std::max(0, std::min(top, rows - visible)); }

    int rows = 0;
    int visible = 0;
    int focusType = NO_FOCUS;
};

void OnTouchVScrollBar(const TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CELL_DRAG && e.type != TouchEvent::TYPE_GRID_DRAG) return;
    const Area& bar = e.component;
    const ScrollList list(*bar);
    const int oldTop = View::Get(bar->value);
    const int wanted = e.type == TouchEvent::TYPE_CELL_DRAG ? e.dy : oldTop + e.dy;
    const int top = list.ClampTop(wanted);
    if (wanted == std::numeric_limits<int>::max() || top == oldTop) return;

    View::Set(bar->value, top, bar);
    if (list.focusType == NO_FOCUS) return;
    const int itemsPerRow = bar->id == View::ID_VSCROLLBAR2 ? 2 : 1;
    const int focus = std::max(View::Get(list.focusType) + itemsPerRow * (top - oldTop), 0);
    View::Set(list.focusType, std::min(focus, list.rows - 1), bar);
}

void OnTouchVScrollButton(const TouchEvent& e) {
    const Area& button = e.component;
    const ScrollList list(*button);
    if (e.type != TouchEvent::TYPE_ON || list.focusType == NO_FOCUS) return;

    // The focus and the top row are written only when they move: a write also puts the button's extension values.
    int focus = View::Get(list.focusType);
    if ((button->value & ~View::VALUE_TYPE_MASK) == View::SCROLL_DOWN) {
        if (focus < list.rows - 1) View::Set(list.focusType, ++focus, button);
    } else if (focus > 0) {
        View::Set(list.focusType, --focus, button);
    }

    const int oldTop = View::Get(button->value);
    int top = oldTop;
    if (focus >= top + list.visible) top = focus - list.visible + 1;
    if (focus < top) top = focus;
    while (top > 0 && top + list.visible > list.rows)
        top--;
    if (top != oldTop) View::Set(button->value, top, button);
}

void OnTouchArrowPress(const TouchEvent& e) {
    const Area& area = e.component;
    const bool left = area->id == View::ID_ARROWPRESS_L;
    int key = GetOwnKey(*area);
    if (IsTyped(area->value)) {
        key = area->id == View::ID_ARROWPRESS ? Canvas::KEY_NONE
                                              : View::GetKey(*area, left ? Canvas::KEY_LEFT : Canvas::KEY_RIGHT);
    }

    if (e.type == TouchEvent::TYPE_DOWN) {
        SetIfTyped(area);
        Keys().KeyDown(key, true);
    } else if (e.type == TouchEvent::TYPE_CLICK) {
        FlashArrow(area, View::PointsLeft(area->paintFrame), left || area->value == Canvas::KEYID_LEFT);
    } else if (IsRelease(e)) {
        Keys().KeyUp(key);
    }
}

void OnTouchPlusMinus(const TouchEvent& e) {
    const Area& area = e.component;
    if (e.type == TouchEvent::TYPE_ENTER) View::Set(area->value, area);
    if (e.type != TouchEvent::TYPE_CLICK) return;
    ClickSelect(*area);
    View::GetInstance().AddEffect(TouchEffect::ID_BUTTON, area->paintX + area->width / 2,
                                  area->paintY + area->height / 2,
                                  area->id == View::ID_PLUS2 ? View::TEX_PLUS_L : View::TEX_MINUS_L, area);
}

void OnTouchLotButton(const TouchEvent& e) {
    if (!Choose(e)) return;
    const Array<int>& args = e.component->option->args;
    Flash(TouchEffect::ID_LOT_BTN, View::TEX_NONE, e.component)->arg_ = Array<int>{args[0], args[1], 0, 0};
    ClickSelect(*e.component);
}

void OnTouchTab(const Area& area) {
    View::Set(area->value, area);
    std::vector<int> shape{area->x, area->y, area->width, area->height};
    if (area->option && area->option->args)
        shape.insert(shape.end(), area->option->args.begin(), area->option->args.end());
    Flash(TouchEffect::ID_TAB, View::TEX_NONE, area)->arg_ = Array<int>::From(shape);
}

/// The plus beside a stock opens the shop that sells more: the first three are the tanks.
void OnTouchResPlus(int stock) {
    constexpr int TANKS = 3;
    const auto shop = Make<SubForm>(stock < TANKS ? TYPE_ITEM_SHOP : TYPE_TREASURE_SHOP);
    shop->arg1_ = stock < TANKS ? stock + 1 : 1;
    app::Push(shop);
}

void OnTouchChat() {
    Canvas::OpenBrowser(host::settings::GetString("endpoints.chat_group", "https://chat.torvane.invalid/"));
    App().SaveGame(false, true);
}

void FlashGradationBox(const Area& area) {
    const Array<int> margin = area->option && area->option->margin ? area->option->margin : Array<int>(4);
    // From texture row 0, whose picture the box then replaces.
    Flash(TouchEffect::ID_GRADATION_BOX, View::TEX_LEFT_ARW, area)->arg_ = Array<int>{
        area->paintX, area->paintY, area->width - margin[0] - margin[1], area->height - margin[2] - margin[3]};
}

}  // namespace

void GameView::OnTouchEvent(TouchEvent& e) {
    const Ref<MyFormBase> form = As<MyFormBase>(GetTouchValueAccessor());
    if ((form && !form->OnTouchEvent(e)) || !e.component) return;

    const Area area = e.component;
    switch (area->id) {
        case ID_TITLEMENU:
            OnTouchTitleMenu(e);
            break;
        case ID_DLGPAGE:
        case ID_ARROW:
            OnTouchDlgPage(e);
            break;
        case ID_DLGCMD:
            OnTouchDlgCmd(e);
            break;
        case ID_SUBMENU:
            OnTouchSubMenu(e);
            break;
        case ID_DLGSEL:
            OnTouchDlgSel(e);
            break;
        case ID_LIST:
            OnTouchList(e);
            break;
        case ID_SLIST:
            OnTouchScrollList(e);
            break;
        case ID_BUTTON:
            OnTouchButton(e);
            break;
        case ID_KEYCLICK:
        case ID_PLUS:
        case ID_MINUS:
            OnTouchKeyClick(e);
            break;
        case ID_KEYPRESS:
            OnTouchKeyPress(e);
            break;
        case ID_KEYDOWN:
            OnTouchKeyDown(e);
            break;
        case ID_KEYUP:
            OnTouchKeyUp(e);
            break;
        case ID_MAINMENU:
            OnTouchMainMenu(e);
            break;
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3:
            OnTouchVScrollBar(e);
            break;
        case ID_VSCROLLBTN:
            OnTouchVScrollButton(e);
            break;
        case ID_UNMARKER:
            OnTouchUnMarker(e.type);
            break;
        case ID_TRACKBAR:
        case ID_NITRO_TRACKBAR:
            OnTouchTrackBar(e);
            break;
        case ID_OVER:
            OnTouchOver(e);
            break;
        case ID_ARROWPRESS:
        case ID_ARROWPRESS_L:
        case ID_ARROWPRESS_R:
            OnTouchArrowPress(e);
            break;
        case ID_PLUS2:
        case ID_MINUS2:
            OnTouchPlusMinus(e);
            break;
        case ID_LOT_BUTTON:
            OnTouchLotButton(e);
            break;
        case ID_TAB:
            if (e.type == TouchEvent::TYPE_DOWN) OnTouchTab(area);
            break;
        case ID_RESOUCE_PLUS:
            if (e.type == TouchEvent::TYPE_CLICK) OnTouchResPlus(area->value);
            break;
        case ID_CHAT:
            if (e.type == TouchEvent::TYPE_UP) OnTouchChat();
            break;
        case ID_GRADATION_BOX:
            if (e.type == TouchEvent::TYPE_CLICK) OnTouchGradationBox(area);
            break;
    }
}

/// A row that marks first is only marked by its first tap.
void GameView::OnTouchDlgSel(const TouchEvent& e) {
    if (Choose(e) && !MarkFirst(*e.component)) ClickSelect(*e.component);
}

void GameView::OnTouchList(const TouchEvent& e) {
    OnTouchDlgSel(e);
}

void GameView::OnTouchScrollList(const TouchEvent& e) {
    OnTouchDlgSel(e);
}

void GameView::OnTouchButton(const TouchEvent& e) {
    OnTouchDlgSel(e);
}

bool GameView::MarkFirst(const TouchComponent& area) {
    if (!area.Check(TouchOption::FLAG_MARKER) || markComponentKey_ == area.GetKey()) return false;
    markComponentKey_ = area.GetKey();
    return true;
}

/// A touch anywhere but on the marked area, or on a scroll bar, drops the mark.
void GameView::OnTouchUnMarker(int type) {
    if (type != TouchEvent::TYPE_DOWN && type != TouchEvent::TYPE_UP && type != TouchEvent::TYPE_DRAG) return;
    if (type == TouchEvent::TYPE_DOWN) markComponentFrame_ = 0;
    if (type != TouchEvent::TYPE_DOWN && markComponentKey_ == NO_MARK) return;
    const bool onScrollBar = GetTouchEventId(ID_VSCROLLBAR, type) || GetTouchEventId(ID_VSCROLLBAR2, type) ||
                             GetTouchEventId(ID_VSCROLLBAR3, type);
    if (onScrollBar && type != TouchEvent::TYPE_DRAG) return;
    if (!GetTouchEventKey(markComponentKey_, type)) ClearMarker();
}

void GameView::OnTouchGradationBox(const Area& area) {
    if (MarkFirst(*area)) return;
    if (SetIfTyped(area)) {
        ClickSelect(*area);
    } else {
        Keys().KeyClick(GetKeyOfId(area->value));
    }
    FlashGradationBox(area);
}

Ref<FormBase> GameView::GetTouchValueAccessor() {
    return FormManager::GetInstance().GetTopForm();
}

void GameView::Set(int value, const Area& c) {
    Set(*GetTouchValueAccessor(), value, c);
}

void GameView::Set(int type, int value, const Area& c) {
    Set(*GetTouchValueAccessor(), type, value, c);
}

void GameView::Set(TouchValueAccessor& va, int value, const Area& c) {
    Set(va, value, static_cast<int16_t>(value), c);
}

void GameView::Set(TouchValueAccessor& va, int type, int value, const Area& c) {
    if (IsTyped(type)) va.SetTouchValue(type & VALUE_TYPE_MASK, value);
    SetExtensions(va, c);
}

int GameView::Get(int type) {
    return Get(*GetTouchValueAccessor(), type);
}

int GameView::Get(TouchValueAccessor& va, int type) {
    return va.GetTouchValue(type & VALUE_TYPE_MASK, 0);
}

int GameView::Join(int type, int v) {
    const bool isNumber = type == static_cast<int16_t>(type);
    return MyFormBase::Tv(isNumber ? type << 16 : type & VALUE_TYPE_MASK, v);
}

int GameView::GetKey(const TouchComponent& c, int defaultKey) {
    return c.option && c.option->keys && c.option->keys.Length() > 0 ? c.option->keys[0] : defaultKey;
}

}  // namespace game
