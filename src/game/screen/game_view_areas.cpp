// Registering touch areas: their margins, and how neighbours share the space between them.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/platform/dialog.h"
#include "framework/render/graphics.h"
#include "framework/render/seb.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using Areas = std::vector<Ref<TouchComponent>>;

/// A row of `TOUCHPARAMS`, whose fields are its columns `TPARAM_LEFT`, `TPARAM_RIGHT`, `TPARAM_TOP`, `TPARAM_BOTTOM`,
/// `TPARAM_COLLISION` and `TPARAM_SCREEN` in that order.
struct TouchParams {
    // What a finger may miss the control by.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool collides = true;  ///< It shares overlaps with areas of its own id.
    bool clipped = true;   ///< It ends at the edges of the view.
};

/// By `ID_`.
constexpr auto TOUCHPARAMS = [] {
    using Id = TouchIds;
    std::array<TouchParams, Id::ID_END> table{};
    // Replaces the whole row of each id. Plain numbers go left, right, top, bottom, so {80, 80,
    // 120, 20} reaches 120 up but only 20 down; a call that names just the flags leaves the
    // margins at 0.
    const auto set = [&](std::initializer_list<int> ids, TouchParams params) {
        for (const int id : ids) {
            table[id] = params;
        }
    };
    set({Id::ID_TITLEMENU}, {10, 10, 10, 10});
    set({Id::ID_DLGPAGE}, {80, 80, 120, 20});
    set({Id::ID_DLGCMD}, {31, 31, 18, 18});
    set({Id::ID_DLGSEL, Id::ID_BUTTON, Id::ID_TAB}, {16, 16, 8, 8});
    set({Id::ID_KEYCLICK, Id::ID_UNMARKER, Id::ID_CAMERA}, {.collides = false});
    set({Id::ID_MAINMENU, Id::ID_SUBMENU}, {40, 40, 10, 10});
    set({Id::ID_LIST}, {240, 240, 10, 10});
    set({Id::ID_SLIST}, {80, -10, 3, 3});
    set({Id::ID_VSCROLLBAR, Id::ID_VSCROLLBAR2, Id::ID_VSCROLLBAR3}, {20, 40, 0, 0, false});
    set({Id::ID_VSCROLLBTN, Id::ID_TRACKBAR, Id::ID_NITRO_TRACKBAR, Id::ID_GRADATION_BOX, Id::ID_SPECIAL_LOTTERY,
         Id::ID_LIMITED_SALE, Id::ID_APPLINK},
        {.collides = false, .clipped = false});
    set({Id::ID_SHOP_LATCH}, {5, 5, 5, 5});
    set({Id::ID_NITRO_BUTTON, Id::ID_CROP_BUTTON, Id::ID_PLAYPOINT_BUTTON, Id::ID_SHARE_BUTTON},
        {5, 5, 5, 5, false, false});
    set({Id::ID_ASSIGN}, {.clipped = false});
    return table;
}();

bool IsArrow(int id) {
    return id == TouchIds::ID_DLGPAGE || id == TouchIds::ID_ARROW || id == TouchIds::ID_ARROWPRESS ||
           id == TouchIds::ID_ARROWPRESS_L || id == TouchIds::ID_ARROWPRESS_R;
}

void AddFlags(Ref<TouchOption>& opt, int flags) {
    if (!opt) opt = TouchOption::Create();
    opt->flag |= flags;
}

bool IsMenu(const Ref<FormBase>& form) {
    const Ref<SubForm> window = As<SubForm>(form);
    return window && window->IsMenu();
}

bool IsDrawingTopForm() {
    return FormManager::GetInstance().GetCurrentForm() == FormManager::GetInstance().GetTopForm();
}

/// Only the top form takes touches, and a menu that is covered by a menu.
bool MayRegister() {
    const FormManager& forms = FormManager::GetInstance();
    return IsDrawingTopForm() || (IsMenu(forms.GetCurrentForm()) && IsMenu(forms.GetTopForm()));
}

void RefuseValue(int value) {
    const auto dialog = Make<Dialog>(Dialog::DIALOG_WARNING, "GameTouch._addTouch");
    dialog->SetText(Concat("valueの値が不正です(value=", value, ")"));
    // The game ends once the warning's button is pressed: at once after a device's dialog, which waits for it, and
    // from the dialog form's answer where dialogs are forms.
    dialog->Show([](int) { IApplication::GetCurrentApp().Terminate(); });
}

Rect GetBounds(const TouchComponent& area) {
    return {area.x, area.y, area.width, area.height};
}

bool Touches(const Rect& a, const Rect& b) {
    return GameView::CheckHitRect(a.X, a.Y, a.Width, a.Height, b.X, b.Y, b.Width, b.Height);
}

Rect FromEdges(int left, int top, int right, int bottom) {
    return {left, top, right - left, bottom - top};
}

// Margins in the option replace the table's row altogether, and must hold four numbers in the
// order left, right, top, bottom. The ID_LIST margins turn an area from 100 to 150 across into one
// from -140 to 390, which _addTouch then cuts at the view's edges.
Rect WithMargins(const Rect& area, int id, const Ref<TouchOption>& opt) {
    const TouchParams margins = opt && opt->margin
                                    ? TouchParams{opt->margin[0], opt->margin[1], opt->margin[2], opt->margin[3]}
                                    : At(TOUCHPARAMS, id);
    return FromEdges(area.X - margins.left, area.Y - margins.top, area.Right() + margins.right,
                     area.Bottom() + margins.bottom);
}

/// Ids from 32 on share the bits of the lower ones.
uint32_t GetIdBit(int id) {
    return 1u << (id & 31);
}

uint32_t GetCollisionBits(const TouchComponent& area) {
    const bool collides = area.id >= 0 && area.id < TouchIds::ID_END && TOUCHPARAMS[area.id].collides;
    return (collides ? GetIdBit(area.id) : 0) | (area.option ? area.option->collisionBits : 0);
}

// One side naming the other is enough, so an option's collisionBits work whichever area was
// registered first. Areas of different priority keep their overlap.
bool Collide(const TouchComponent& a, const TouchComponent& b) {
    return ((GetIdBit(a.id) & GetCollisionBits(b)) != 0 || (GetIdBit(b.id) & GetCollisionBits(a)) != 0) &&
           a.GetPriority() == b.GetPriority() && Touches(GetBounds(a), GetBounds(b));
}

/// An area along one axis.
struct Span {
    // Both members refer to the component's own fields, so cutting a span changes the component,
    // and a span must not outlive it.
    int& start;
    int& length;
};

int GetOverlap(Span added, Span other) {
    return added.start <= other.start ? added.start + added.length - other.start
                                      : other.start + other.length - added.start;
}

void HalveOverlap(Span added, Span other) {
    // Overlap and order are taken before any write, because the spans refer to live fields and the
    // writes below would change both.
    const int overlap = GetOverlap(added, other);
    const bool addedFirst = added.start <= other.start;
    const Span first = addedFirst ? added : other;
    const Span second = addedFirst ? other : added;
    // The two shares add up to the overlap, so the areas meet without a gap: an overlap of 5 takes
    // 2 from the end of the first and 3 from the start of the second.
    first.length -= overlap / 2;
    second.start += overlap - overlap / 2;
    second.length -= overlap - overlap / 2;
}

/// A row is cut upright and a column across; other pairs the way that costs less.
void ShareOverlap(TouchComponent& added, TouchComponent& other) {
    const Span addedX{added.x, added.width};
    const Span otherX{other.x, other.width};
    const Span addedY{added.y, added.height};
    const Span otherY{other.y, other.height};
    const bool row = added.y == other.y && added.height == other.height;
    const bool column = added.x == other.x && added.width == other.width;
    // Two areas that overlap by 4 across and 20 down have their widths cut, which loses less.
    // Equal overlaps cut the heights, unless the two form a row.
    if (row || (!column && GetOverlap(addedX, otherX) < GetOverlap(addedY, otherY))) {
        HalveOverlap(addedX, otherX);
    } else {
        HalveOverlap(addedY, otherY);
    }
}

template <class Test>
Areas Select(const auto& areas, Test test) {
    Areas selected;
    for (const Ref<TouchComponent>& area : areas) {
        if (test(*area)) selected.push_back(area);
    }
    return selected;
}

}  // namespace

Ref<TouchComponent> GameView::AddTouch(int id, int value, Ref<TouchOption> opt) {
    GameView& view = GetInstance();
    return view._addTouch(nullptr, id, view.GetWholeArea(), value, std::move(opt));
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, int x, int y, int w, int h, int value,
                                       Ref<TouchOption> opt) {
    return GetInstance()._addTouch(&g, id, {x, y, w, h}, value, std::move(opt));
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, const Ref<Image>& img, int x, int y, int u, int v, int w,
                                       int h, int value, Ref<TouchOption> opt) {
    g.DrawImage(img, x, y, u, v, w, h);
    const Ref<TouchComponent> area = AddTouch(g, id, x, y, w, h, value, std::move(opt));
    if (area) area->SetPaint(x + g.GetOriginX(), y + g.GetOriginY());
    return area;
}

Ref<TouchComponent> GameView::AddTouch(Graphics& g, int id, int x, int y, Seb& seb, int frame, int value,
                                       Ref<TouchOption> opt) {
    GameView& view = GetInstance();
    Rect bounds = seb.GetBRect(frame);
    if (IsArrow(id)) {
        const int picture = GetArrowPicture(frame, view.CheckTouch(id, value));
        const RectF arrow = GetImageRect(picture);
        // Centres the arrow on the sprite's bounds. With bounds from 0 to 40 and an arrow from -10
        // to 10, x moves by 20, and the arrow lies from 10 to 30.
        x += ToInt(bounds.X + bounds.Width / 2 - (arrow.X + arrow.Width * 0.5f));
        y += ToInt(bounds.Y + bounds.Height / 2 - (arrow.Y + arrow.Height * 0.5f));
        view.DrawImage(g, x, y, picture);

        bounds = Rect(arrow);
        // ID_DLGPAGE has wide margins in the table; the other arrows get theirs here, 30 on the
        // side they point to and 10 on the remaining sides.
        if (id != ID_DLGPAGE) {
            const bool left = id == ID_ARROWPRESS_L || (id != ID_ARROWPRESS_R && PointsLeft(frame));
            bounds = {bounds.X - (left ? 30 : 10), bounds.Y - 10, bounds.Width + 40, bounds.Height + 20};
        }
    }
    const Ref<TouchComponent> area =
        AddTouch(g, id, x + bounds.X, y + bounds.Y, bounds.Width, bounds.Height, value, std::move(opt));
    if (area) area->SetPaint(x + g.GetOriginX(), y + g.GetOriginY(), frame);
    return area;
}

bool GameView::CanForceRegistTouch(const Ref<FormBase>& form) {
    return IsMenu(form) && IsMenu(FormManager::GetInstance().GetTopForm());
}

// Draws first and registers after, so a covered form still shows its controls though it gets null
// back. The order of steps matters: drawing uses coordinates relative to the origin of g, while
// everything from GetHitArea on uses coordinates with the origin added.
Ref<TouchComponent> GameView::_addTouch(Graphics* g, int id, Rect area, int value, Ref<TouchOption> opt) {
    if (id == ID_DLGCMD) AddFlags(opt, TouchOption::FLAG_SAME_ID | TouchOption::FLAG_TOUCH_LIGHT);
    // The drawn control decides the area: a bar can hand back its thumb or knob, and may set drag
    // data and flags in opt that the steps below read.
    if (g) area = DrawControl(*g, id, area, value, opt);
    if (!MayRegister() || (opt && opt->Check(TouchOption::FLAG_CANCEL_COMPONENT))) return nullptr;
    if (value < 0 && Config::PRINT) {
        RefuseValue(value);
        return nullptr;
    }
    if (g && opt) DrawHighlights(*g, id, area, value, *opt);
    if (!registTouch()) return nullptr;

    const int originX = g ? g->GetOriginX() : 0;
    const int originY = g ? g->GetOriginY() : 0;
    const float scale = g ? g->GetScale() : scaleRatio_;
    area.X += originX;
    area.Y += originY;

    // Has to run before opt is moved away below, since it may create the option or add a priority
    // flag to it.
    Rect hit = GetHitArea(id, area, value, opt);
    if (At(TOUCHPARAMS, id).clipped && !(opt && opt->Check(TouchOption::FLAG_CANCEL_SCREEN_LIMIT))) {
        // The view's size is turned into units of this scale: at a scale of 200, a width_ of 480
        // ends the area at 240. The 0.01 lifts quotients that float arithmetic leaves just below a
        // whole number.
        hit = FromEdges(std::max(hit.X, 0), std::max(hit.Y, 0),
                        std::min(hit.Right(), ToInt(width_ * 100 / scale + 0.01f)),
                        std::min(hit.Bottom(), ToInt(height_ * 100 / scale + 0.01f)));
    }
    if (scale != scaleRatio_) {
        // Zooms about the origin, which stays fixed, so areas drawn at different scales can be
        // compared below. With zoom 0.5 and origin 20, an X of 60 becomes 40 and a width of 30
        // becomes 15.
        const float zoom = scale / scaleRatio_;
        hit = {originX + ToInt(zoom * (hit.X - originX)), originY + ToInt(zoom * (hit.Y - originY)),
               ToInt(zoom * hit.Width), ToInt(zoom * hit.Height)};
    }

    const Ref<TouchComponent> added = AddTouchComponent(id, hit.X, hit.Y, hit.Width, hit.Height, value, std::move(opt));
    if (!added) return nullptr;
    added->SetPaint(area.X, area.Y);
    // The new area can shrink as the loop goes on, so each later neighbour is tested against what
    // is left of it. Neighbours are cut too.
    for (const Ref<TouchComponent>& other : components_) {
        if (other != added && Collide(*added, *other)) ShareOverlap(*added, *other);
    }
    return added;
}

/// The area with its margins, as far as its neighbours and the finger allow them.
Rect GameView::GetHitArea(int id, const Rect& area, int value, Ref<TouchOption>& opt) {
    Rect hit = WithMargins(area, id, opt);
    switch (id) {
        case ID_MAINMENU:
            // The main menu below another menu gives up its right margin, and the submenu its left
            // one in the next case, so neither margin reaches into the other menu.
            if (!IsDrawingTopForm()) hit.SetRight(area.Right());
            break;
        case ID_SUBMENU:
            if (GetComponentId(ID_MAINMENU)) hit = FromEdges(area.X, hit.Y, hit.Right(), hit.Bottom());
            break;
        case ID_SLIST:
            // addScrollMargin_ is left behind by the scroll bar drawn last, so it holds for rows
            // registered after that bar.
            if (addScrollMargin_) hit.Width += 120;
            break;
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3:
            if (!CheckFirstTouch(id, value)) return {hit.X, hit.Y - 20, hit.Width, hit.Height + 40};
            AddFlags(opt, TouchOption::FLAG_TOP_PRIORITY);
            break;
        case ID_VSCROLLBTN:
            return KeepClearOfCommands(hit, value);
        case ID_TRACKBAR:
        case ID_NITRO_TRACKBAR:
            // Until the finger holds it, only the knob takes touches; after that the whole view
            // does, so the drag goes on wherever the finger wanders.
            if (!CheckFirstTouch(id, value)) break;
            AddFlags(opt, TouchOption::FLAG_TOP_PRIORITY);
            return GetWholeArea();
    }
    return hit;
}

Rect GameView::KeepClearOfCommands(Rect button, int value) const {
    const int direction = value & ~VALUE_TYPE_MASK;
    for (const Ref<TouchComponent>& other : components_) {
        if ((other->id != ID_DLGCMD && other->id != ID_DLGSEL) || !Touches(button, GetBounds(*other))) continue;
        // The button ends where the command starts: one from 300 to 400 with a command at 350
        // shrinks to 300 to 350. Later commands are tested against the shrunk button.
        if (direction == SCROLL_DOWN) button.SetBottom(other->y);
        if (direction == SCROLL_UP)
            button = FromEdges(button.X, other->y + other->height, button.Right(), button.Bottom());
    }
    return button;
}

// Runs after the forms have registered, because FinishScrollList needs the complete rows and the
// bar before it can find the list's ends.
void GameView::EndTouchRegist(Graphics& g) {
    FinishScrollList();
    const auto isMarkable = [](const Ref<TouchComponent>& area) { return area->Check(TouchOption::FLAG_MARKER); };
    if (std::ranges::any_of(components_, isMarkable)) {
        // Covers the whole game so that OnTouchUnMarker hears of touches outside the marked area
        // too and can drop the mark.
        AddTouchComponent(ID_UNMARKER, 0, 0, GetGameWidth(), GetGameHeight(), 0,
                          TouchOption::Create(TouchOption::FLAG_THROUGH));
    }
    PaintMarkers(g);
    loopFrame_ = NextCount(loopFrame_);
    SurfaceBase::EndTouchRegist(g);
}

void GameView::FinishScrollList() {
    const Areas rows = Select(components_, [](const TouchComponent& area) { return area.id == ID_SLIST; });
    const Areas bars = Select(
        components_, [](const TouchComponent& area) { return area.id == ID_VSCROLLBAR || area.id == ID_VSCROLLBAR3; });
    const Ref<TouchComponent> bar = bars.empty() ? nullptr : bars.back();
    // Comes before the widening below, so the scroll buttons take the rows' width without the 20
    // of the bar.
    if (!rows.empty()) FinishListEnds(rows, bar);

    // A bar that has nothing to scroll gives way to the rows.
    constexpr int BAR_WIDTH = 20;
    if (!bar || bar->option->args[SCROLL_ROWS] > bar->option->args[SCROLL_VISIBLE]) return;
    bar->option->flag |= TouchOption::FLAG_MIN_PRIORITY;
    bar->x += BAR_WIDTH;
    for (const Ref<TouchComponent>& row : rows) {
        row->width += BAR_WIDTH;
    }
}

/// The first and last line reach further out, and a finger that slides on past them scrolls the list.
void GameView::FinishListEnds(const Areas& rows, const Ref<TouchComponent>& bar) {
    constexpr int REACH = 10;
    const auto index = [](const Ref<TouchComponent>& row) { return static_cast<int16_t>(row->value); };
    const int top = (*std::ranges::min_element(rows, {}, index))->y;
    const int bottom = GetBounds(**std::ranges::max_element(rows, {}, index)).Bottom();
    // Rows are matched by edge, not by index, so that a line of several columns is taken as a
    // whole. This must come before the loop below moves the edges.
    const Areas first = Select(rows, [&](const TouchComponent& row) { return row.y == top; });
    const Areas last = Select(rows, [&](const TouchComponent& row) { return row.y + row.height == bottom; });

    int left = first.front()->x;
    int right = left;
    for (const Areas* line : {&first, &last}) {
        for (const Ref<TouchComponent>& row : *line) {
            // A list of one line is in both selections and grows both ways: 100 to 140 becomes 90
            // to 150.
            if (line == &first) row->y -= REACH;
            row->height += REACH;
            left = std::min(left, row->x);
            right = std::max(right, row->x + row->width);
        }
    }
    if (!bar) return;

    const auto addButton = [&](int direction, const Areas& line, int y, int height) {
        const int value = bar->value | direction;
        const auto isTouched = [&](const Ref<TouchComponent>& row) { return CheckTouch(ID_SLIST, row->value); };
        // The button exists only while a finger is on it or on its line, so otherwise it takes no
        // touches from what lies above or below the list.
        if (!CheckTouch(ID_VSCROLLBTN, value) && std::ranges::none_of(line, isTouched)) return;
        AddTouchComponent(ID_VSCROLLBTN, left, y, right - left, height, value,
                          TouchOption::Create(bar->option->args.Clone(), TouchOption::FLAG_MAX_PRIORITY));
    };
    addButton(SCROLL_UP, first, 0, top - REACH);
    addButton(SCROLL_DOWN, last, bottom + REACH, SubForm::WINDOW_SIZE);
}

}  // namespace game
