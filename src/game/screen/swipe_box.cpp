/*
 * A scrolling row or column of items that can be tapped, dragged and flicked. Draw runs once a
 * frame: it lets the list coast, lays the items out, renders those near the box and registers the
 * touch area. OnTouchEvent then works with the item positions, scale and origin that the last Draw
 * left behind, so a box must be drawn before it can be touched. A press picks the focused item, a
 * drag beyond a small threshold drops it and scrolls, and a lift either settles the tap or starts
 * a flick. A settled tap stays in decide_, which holds back new presses until CancelDecide.
 */
#include "game/screen/swipe_box.h"

#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"

namespace game {
namespace {

constexpr int FOCUS_FRAMES = 2;
/// A finger that has moved no further than this still taps.
constexpr int DRAG_THRESHOLD = 4;
/// How far outside the box an item is still drawn.
constexpr int DRAW_REACH = 60;
// Divides the speed at each coasting frame: 14 becomes 8, then about 4.6.
constexpr float FRICTION = 1.75f;
/// By how much a flick slows down as it runs past an end.
constexpr float END_DRAG = 5;

}  // namespace

// Replaces the items, so offsets and flags set on the old ones are lost. The scroll value, the
// mark and the count of drawn frames are kept, so a box that has already been shown does not jump
// back to firstSelect_.
void SwipeBox::Init(int itemWidth, int itemHeight, int itemNum, int itemSpace, bool horizontal) {
    ItemWidth = itemWidth;
    ItemHeight = itemHeight;
    ItemNum = itemNum;
    ItemSpace = itemSpace;
    Horizontal = horizontal;
    CancelDecide();
    dragPoints_ = {};
    items_ = Array<SwipeItem>(itemNum);
    for (int i = 0; i < itemNum; i++) {
        items_[i] = {.index_ = i, .width_ = itemWidth, .height_ = itemHeight};
    }
}

void SwipeBox::SetSpace(int left, int top, int right, int bottom) {
    spaceLeft_ = left;
    spaceTop_ = top;
    spaceRight_ = right;
    spaceBottom_ = bottom;
}

void SwipeBox::SetItemSpace(int left, int top, int right, int bottom) {
    itemSpaceLeft_ = left;
    itemSpaceTop_ = top;
    itemSpaceRight_ = right;
    itemSpaceBottom_ = bottom;
}

// Must be called once a decision has been dealt with, since presses and drags are passed over
// while decide_ is set.
void SwipeBox::CancelDecide() {
    decide_ = NONE;
    focusItem_ = NONE;
}

void SwipeBox::SetMarker(int index) {
    markItem_ = index >= 0 && index < items_.Length() ? index : NONE;
}

// The key tells apart several boxes that share the same id.
bool SwipeBox::IsTouch() const {
    return GameView::GetInstance().CheckTouch(ID_SWIPEBOX, componentKey_);
}

void SwipeBox::Draw(Graphics& g, int x, int y, int width, int height, const ItemRender& render) {
    Draw(g, x, y, width, height, x + width / 2, render);
}

void SwipeBox::Draw(Graphics& g, int x, int y, int width, int height, int center, const ItemRender& render) {
    // Kept for OnTouchEvent, which uses them to turn the view's coordinates into those that the
    // items are placed in.
    scale_ = GameView::GetInstance().GetScaleRatio() / g.GetScale();
    offsetX_ = -g.GetOriginX();
    offsetY_ = -g.GetOriginY();
    // Under a finger, Drag sets the scroll value from where the press began, and coasting would
    // work against it.
    if (!isTouch_) Coast();
    // Rises while an undecided item is focused and falls again otherwise, so the item shrinks and
    // grows back smoothly.
    focusFrame_ = std::clamp(focusFrame_ + (focusItem_ != NONE && decide_ == NONE ? 1 : -1), 0, FOCUS_FRAMES);
    if (decideDelay_ > 0) decideDelay_--;

    const int start = Horizontal ? x : y;
    const int extent = Horizontal ? width : height;
    const int size = Horizontal ? ItemWidth : ItemHeight;
    // A column ignores the centre given by the caller and uses the middle of its height.
    int slot = start + LayOut(start, extent, Horizontal ? center - x : height / 2);
    // Items out of sight are placed too, because Press tests these positions. An invisible item
    // still takes up its slot.
    for (SwipeItem& item : items_) {
        item.x_ = (Horizontal ? slot : x + width / 2 - ItemWidth / 2) + item.OffsetX;
        item.y_ = (Horizontal ? y + height / 2 - ItemHeight / 2 : slot) + item.OffsetY;
        // With a box from 0 to 200 and items of 40, slots from -100 to 260 are drawn.
        if (item.visible_ && slot + size + DRAW_REACH >= start && slot - DRAW_REACH <= start + extent) {
            DrawItem(g, item, render ? render : render_);
        }
        slot += size + ItemSpace;
    }
    Register(g, x, y, width, height);
}

/// Moves on after the finger has left, and springs back from beyond the ends.
void SwipeBox::Coast() {
    // A positive speed lowers the scroll value, as the list follows the finger.
    const float next = scrollValue_ - scrollSpeed_;
    if (isFlick_ && !brake_ && (next < 0 || next > scrollMaximum_)) {
        // The step is split at the end: the part inside runs at full speed, the rest at a fifth.
        // From 10 with a speed of 20, half the step reaches 0 and the other 10 units count as 2,
        // giving -2 and a speed of 4. If the list is already beyond the end, the inside part is 0.
        const int toEnd = next < 0 ? scrollValue_ : scrollMaximum_ - scrollValue_;
        const float inside = std::max(toEnd / std::abs(scrollSpeed_), 0.0f);
        scrollValue_ -= ToInt(inside * scrollSpeed_) + ToInt((1 - inside) * scrollSpeed_ / END_DRAG);
        scrollSpeed_ /= END_DRAG;
        // Marks that the end has been met, so the following frames spring back instead of
        // splitting the step again.
        brake_ = true;
        return;
    }

    scrollValue_ -= ToInt(scrollSpeed_);
    scrollSpeed_ /= FRICTION;
    // A flick that has not reached an end runs on freely, also when it began beyond one.
    if (isFlick_ && !brake_) return;
    const int spring = isFlick_ ? 3 : 2;
    if (scrollValue_ < 0) scrollValue_ += Min(-scrollValue_ / spring, 1);
    if (scrollValue_ > scrollMaximum_) scrollValue_ += Max((scrollMaximum_ - scrollValue_) / spring, -1);
}

// Returns the first item's offset from the start of the box, and sets the scroll range for this
// frame.
int SwipeBox::LayOut(int start, int extent, int center) {
    const int size = Horizontal ? ItemWidth : ItemHeight;
    const int pitch = size + ItemSpace;
    // One space comes before the first item and one after each item: ten items of 40 with a space
    // of 5 take 455, so a box of 200 scrolls up to 255.
    const int length = ItemSpace + ItemNum * pitch;
    scrollLargeChange_ = extent;
    scrollMaximum_ = std::max(length - extent, 0);

    // A list shorter than the box is centred but kept inside it: three such items take 140, and
    // around 100 in a box of 200 they begin at 35. A longer list begins with just its space.
    const int lead = std::max(std::min(center - length / 2, extent - length), 0) + ItemSpace;
    // Register counts the frames, and not until the form is on top. Until then the start position
    // is worked out anew at each draw.
    if (drawFrame_ == 0) {
        scrollValue_ = std::clamp(start + lead + pitch * firstSelect_ + size / 2 - extent / 2, 0, scrollMaximum_);
    }
    return lead - scrollValue_;
}

void SwipeBox::DrawItem(Graphics& g, SwipeItem& item, const ItemRender& render) {
    g.BeginState();
    const Finally restore([&] {
        item.focus_ = false;
        g.EndState();
    });
    // A render that throws is logged and costs just its own item; the others are still drawn.
    try {
        if (item.index_ == focusItem_) {
            DrawFocusedItem(g, item, render);
        } else {
            render(g, item.x_, item.y_, item.width_, item.height_, item);
        }
    } catch (const Exception& error) {
        Log::Info(error);
    }

    GameView& view = GameView::GetInstance();
    // Hidden while a finger is on the view. Subtracting the offsets adds the graphics origin back,
    // as the buffer is given places that do not depend on it.
    if (Horizontal && markerEnable_ && item.index_ == markItem_ && !view.IsTouch()) {
        view.AddDelayPaintBuffer(g, {GameView::MARKER_NINE_PIECE, item.x_ - offsetX_ - 4, item.y_ - offsetY_ - 2,
                                     item.width_ + 8, item.height_ + 4});
    }
}

void SwipeBox::DrawFocusedItem(Graphics& g, SwipeItem& item, const ItemRender& render) {
    item.focus_ = decide_ == NONE;
    if (focusScale_) {
        const float scale = Graph::Easing(1.0f, 0.95f, float{FOCUS_FRAMES}, static_cast<float>(focusFrame_), 0.0f);
        g.PushMatrix(Matrix::Scale(scale, scale, item.width_ / 2, item.height_ / 2));
    }
    // Copies, so that the item's own position stays as Draw set it for the touch test.
    int x = item.x_;
    int y = item.y_;
    g.BeginLocalCoordination(x, y);
    const Finally leaveFrame([&g] { g.EndLocalCoordination(); });

    render(g, x, y, item.width_, item.height_, item);
    if (!item.focus_ || !focusLight_) return;
    if (Horizontal && lightRender_) {
        lightRender_(g, x, y, item.width_, item.height_, item);
    } else {
        // Without a light render of its own the item is rendered a second time and added onto
        // itself, which brightens it. A render may therefore run twice in a frame and should not
        // count its calls.
        g.PushRenderMode(Graphics::OP_ADD, 128, 255);
        render(g, x, y, item.width_, item.height_, item);
        g.PopRenderMode();
    }
}

void SwipeBox::Register(Graphics& g, int x, int y, int width, int height) {
    GameView& view = GameView::GetInstance();
    const FormManager& forms = FormManager::GetInstance();
    // A box on a covered form is drawn but gets no touch area.
    if (forms.GetCurrentForm() != forms.GetTopForm() || !view.registTouch()) return;
    drawFrame_++;
    // A finger that went down elsewhere does not start to scroll when it slides in.
    if (view.IsTouch() && !IsTouch() && scrollEnable_) return;

    // The inverse of scale_: with a graphics scale of 1 and a view ratio of 2, a length of 100
    // becomes 50. The extra spaces around the box are added unconverted, so they are in the view's
    // units.
    const auto zoom = [ratio = g.GetScale() / view.GetScaleRatio()](int length) { return ToInt(length * ratio); };
    const Ref<TouchComponent> area =
        view.AddTouchComponent(ID_SWIPEBOX, g.GetOriginX() + zoom(x) - spaceLeft_, g.GetOriginY() + zoom(y) - spaceTop_,
                               zoom(width) + spaceLeft_ + spaceRight_, zoom(height) + spaceTop_ + spaceBottom_,
                               componentKey_, TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
    if (area) area->SetPaint(g.GetOriginX() + x, g.GetOriginY() + y);
}

// Returns true for events of other components and false for its own.
bool SwipeBox::OnTouchEvent(TouchEvent& e) {
    if (!e.component || e.component->id != ID_SWIPEBOX || e.component->value != componentKey_) return true;

    const int x = ToInt(e.x * scale_) + offsetX_;
    const int y = ToInt(e.y * scale_) + offsetY_;
    // Where scrolling is off, a drag counts as a new press at each place, so the focus follows the
    // finger.
    const bool slides = e.type == TouchEvent::TYPE_MOVE || (e.type == TouchEvent::TYPE_DRAG && !scrollEnable_);
    if (decide_ == NONE) {
        if (e.type == TouchEvent::TYPE_DOWN || slides) {
            Press(x, y);
        } else if (e.type == TouchEvent::TYPE_DRAG) {
            Drag(Horizontal ? e.dx : e.dy);
        } else if (e.type == TouchEvent::TYPE_ON) {
            dragPoints_[dragCount_++ % dragPoints_.size()] = {static_cast<float>(x), static_cast<float>(y)};
        }
    }

    const bool lifts = e.type == TouchEvent::TYPE_UP || e.type == TouchEvent::TYPE_LOST;
    if (lifts) isTouch_ = false;
    // Runs after Press, so that a touch going down selects the item it has just focused.
    if (selectEnable_ && (lifts || e.type == TouchEvent::TYPE_DOWN || (slides && !scrollEnable_))) Select(e.type);
    if (e.type == TouchEvent::TYPE_UP && scrollEnable_) Flick();
    return false;
}

void SwipeBox::Press(int x, int y) {
    // The mark is taken off during the press but remembered, so Select can tell a second tap on
    // the marked item from a first one.
    markDownItem_ = std::exchange(markItem_, NONE);
    focusItem_ = NONE;
    // Stops a list that is still coasting from an earlier flick.
    isFlick_ = brake_ = false;
    isTouch_ = isLock_ = true;
    scrollBegin_ = scrollValue_;
    scrollSpeed_ = 0;
    dragPoints_[0] = {static_cast<float>(x), static_cast<float>(y)};
    dragCount_ = 1;
    if (!selectEnable_) return;

    // The first enabled item that holds the point wins, so where the widened edges of two
    // neighbours overlap, the lower index is taken.
    for (const SwipeItem& item : items_) {
        const int left = item.x_ + item.OffsetX;
        const int top = item.y_ + item.OffsetY;
        if (item.enable_ && x >= left - itemSpaceLeft_ && x <= left + item.width_ + itemSpaceRight_ &&
            y >= top - itemSpaceTop_ && y <= top + item.height_ + itemSpaceBottom_) {
            focusItem_ = item.index_;
            focusFrame_ = 0;
            return;
        }
    }
}

/// Beyond an end the list follows at half the pace.
void SwipeBox::Drag(int distance) {
    if (isLock_ && std::abs(distance) <= DRAG_THRESHOLD) return;
    isLock_ = false;
    focusItem_ = NONE;
    // Measured from where the press began, so rounding does not add up over the events. From 10, a
    // distance of 30 wants -20 and gives -10.
    const int wanted = scrollBegin_ - distance;
    const int within = std::clamp(wanted, 0, scrollMaximum_);
    scrollValue_ = within + (wanted - within) / 2;
}

void SwipeBox::Select(int eventType) {
    // A lost touch cancels the tap. In single-touch mode the choice was already made on the way
    // down, so the lift just clears the focus.
    if (eventType == TouchEvent::TYPE_LOST || (singleTouch_ && eventType == TouchEvent::TYPE_UP)) focusItem_ = NONE;
    if (focusItem_ == NONE) return;

    select_ = focusItem_;
    if (eventType != (singleTouch_ ? TouchEvent::TYPE_DOWN : TouchEvent::TYPE_UP)) return;
    // With markers, the first tap on item 3 marks it, and a second tap finds it in markDownItem_
    // and decides it. A tap on another item moves the mark there.
    if (markerEnable_ && focusItem_ != markDownItem_) {
        markItem_ = focusItem_;
    } else {
        decide_ = focusItem_;
        decideDelay_ = decideDelayFrame_;
    }
}

/// Goes on at the speed of the fastest of the finger's last steps along the box.
void SwipeBox::Flick() {
    const int ring = static_cast<int>(dragPoints_.size());
    DragPoint fastest;
    // The lower bound keeps the loop to points still in the ring: with 6 points taken and a ring
    // of 4, the steps ending at 5, 4 and 3 are compared. A press that never left the threshold
    // skips the loop and has no speed.
    for (int newer = dragCount_ - 1; !isLock_ && newer > std::max(dragCount_ - ring, 0); newer--) {
        const DragPoint& to = dragPoints_[newer % ring];
        const DragPoint& from = dragPoints_[(newer - 1) % ring];
        if (std::abs(to.x - from.x) > std::abs(fastest.x)) fastest.x = to.x - from.x;
        if (std::abs(to.y - from.y) > std::abs(fastest.y)) fastest.y = to.y - from.y;
    }
    const float speed = Horizontal ? fastest.x : fastest.y;
    // A finger that came to rest before lifting leaves the list where it is.
    isFlick_ = std::abs(speed) >= 1;
    scrollSpeed_ = isFlick_ ? speed : 0;
}

}  // namespace game
