// SwipeBox: a row or column of equal items that the player drags, flicks and taps.
#pragma once

#include <array>
#include <functional>

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game {

/// The owner draws it every frame, passes it its touches, polls `GetDecide` and then calls `CancelDecide`.
class SwipeBox : public Object {
public:
    static constexpr int ID_SWIPEBOX = 20160204;
    static constexpr int NONE = -1;

    struct SwipeItem {
        int index_ = 0;
        bool focus_ = false;  ///< Only while it is being drawn as the one under the finger.
        // Where it was last drawn, offsets included.
        int x_ = 0;
        int y_ = 0;
        int width_ = 0;
        int height_ = 0;
        bool enable_ = true;
        bool visible_ = true;
        int OffsetX = 0;
        int OffsetY = 0;
    };

    /// Draws one item from its top left corner.
    using ItemRender = std::function<void(Graphics& g, int x, int y, int width, int height, SwipeItem& item)>;

    void Init(int itemWidth, int itemHeight, int itemNum, int itemSpace, bool horizontal);
    /// Enlarges the box's touch area.
    void SetSpace(int left, int top, int right, int bottom);
    /// Enlarges that of each item.
    void SetItemSpace(int left, int top, int right, int bottom);
    void SetRender(ItemRender render) { render_ = std::move(render); }
    /// Draws the light on the focused item of a horizontal box.
    void SetLightRender(ItemRender render) { lightRender_ = std::move(render); }

    /// A null `render` is that of `SetRender`.
    void Draw(Graphics& g, int x, int y, int width, int height, const ItemRender& render);
    /// A short horizontal list is centred on `center`.
    void Draw(Graphics& g, int x, int y, int width, int height, int center, const ItemRender& render);
    /// False when the event was this box's.
    bool OnTouchEvent(TouchEvent& e);

    const Array<SwipeItem>& GetItems() const { return items_; }
    /// The item that the first draw brings into view.
    void SetSelect(int index) { firstSelect_ = index; }
    int GetSelect() const { return select_; }
    int GetDecide() const { return decideDelay_ > 0 ? NONE : decide_; }
    void CancelDecide();
    void SetMarker(int index);
    void ResetMarker() { markItem_ = NONE; }
    bool IsTouch() const;

    /// Whether items can be focused, selected and decided.
    bool SelectEnable() const { return selectEnable_; }
    void SelectEnable(bool enable) { selectEnable_ = enable; }

    /// The larger of the two.
    static int Min(int v, int min) { return v < min ? min : v; }
    /// The smaller of the two.
    static int Max(int v, int max) { return v > max ? max : v; }

    int GetScrollValue() const { return scrollValue_; }
    int GetScrollLargeChange() const { return scrollLargeChange_; }
    int GetScrollMaximum() const { return scrollMaximum_; }

    int ItemWidth = 0;
    int ItemHeight = 0;
    int ItemNum = 0;
    int ItemSpace = 0;  ///< Between items, and at both ends.
    bool Horizontal = false;

    bool selectEnable_ = true;
    bool scrollEnable_ = true;
    bool focusLight_ = true;
    bool focusScale_ = true;
    bool singleTouch_ = false;   ///< The press decides, not the release.
    bool markerEnable_ = false;  ///< A first tap marks an item, and a second one decides it.
    int decideDelayFrame_ = 0;   ///< Draws before a decision is reported.
    int componentKey_ = 0;       ///< Tells the boxes of one screen apart.

    int select_ = NONE;
    int scrollValue_ = 0;  ///< Pixels from the start.

private:
    /// A position of the finger, in drawing coordinates.
    struct DragPoint {
        float x = 0;
        float y = 0;
    };

    void Coast();
    /// Sets the scroll range, and returns where the first item lies from the box's start.
    int LayOut(int start, int extent, int center);
    void DrawItem(Graphics& g, SwipeItem& item, const ItemRender& render);
    void DrawFocusedItem(Graphics& g, SwipeItem& item, const ItemRender& render);
    void Register(Graphics& g, int x, int y, int width, int height);

    void Press(int x, int y);
    void Drag(int distance);
    void Select(int eventType);
    void Flick();

    Array<SwipeItem> items_;
    ItemRender render_;
    ItemRender lightRender_;
    // Margins that enlarge the box's touch area.
    int spaceLeft_ = 0;
    int spaceTop_ = 0;
    int spaceRight_ = 0;
    int spaceBottom_ = 0;
    // Margins that enlarge each item's hit rectangle.
    int itemSpaceLeft_ = 0;
    int itemSpaceTop_ = 0;
    int itemSpaceRight_ = 0;
    int itemSpaceBottom_ = 0;

    int scrollBegin_ = 0;  ///< The scroll value at the press.
    int scrollLargeChange_ = 0;
    int scrollMaximum_ = 0;
    float scrollSpeed_ = 0;  ///< Pixels a frame.
    bool isTouch_ = false;
    bool isFlick_ = false;
    bool isLock_ = false;  ///< The drag is still too short to scroll.
    bool brake_ = false;   ///< The flick has hit an end.
    /// A ring of the finger's latest positions.
    std::array<DragPoint, 4> dragPoints_{};
    int dragCount_ = 0;

    // From touch coordinates to those of the last draw.
    int offsetX_ = 0;
    int offsetY_ = 0;
    float scale_ = 0;

    // Items by index.
    int focusItem_ = NONE;
    int markItem_ = NONE;
    int markDownItem_ = NONE;  ///< What was marked when the finger went down.
    int firstSelect_ = 0;
    int decide_ = NONE;

    int focusFrame_ = 0;
    int decideDelay_ = 0;
    int drawFrame_ = 0;
};

}  // namespace game
