// Balloon: one line of text in a speech balloon whose tail points down at a spot.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "framework/render/rectangle.h"
#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Seb;

class Balloon : public Object {
public:
    static constexpr int COLOR_BLUE = static_cast<int>(0xFF0C45FB);
    static constexpr int COLOR_RED = static_cast<int>(0xFFFF3838);
    static constexpr int COLOR_BLACK = static_cast<int>(0xFF1E1E1E);
    static constexpr int COLOR_SHADOW = static_cast<int>(0xFFACACAC);

    enum Colors : int { Blue = COLOR_BLUE, Red = COLOR_RED, Black = COLOR_BLACK, Shadow = COLOR_SHADOW };

    static constexpr float NO_BORDER = std::numeric_limits<float>::quiet_NaN();
    /// A width or height for `DrawRepeat`: that of the tile.
    static constexpr int TILE_SIZE = -1;

    /// Draws into the areas left and right of the text; `y` is the top of the text line.
    using BalloonRender = std::function<void(Graphics& g, float y, const RectangleF& left, const RectangleF& right)>;
    /// The same, told the balloon's `Frame`.
    using BalloonRender2 =
        std::function<void(Graphics& g, float y, const RectangleF& left, const RectangleF& right, int frame)>;

    Balloon(const String& text, int color) { Init(text, color); }

    /// Resets every setting but `WidthMax`.
    void Init(const String& text, int color);
    void Init(const Balloon& balloon) { *this = balloon; }

    const String& GetText() const { return text_; }
    /// Translates the text.
    void SetText(const String& text);

    /// A mask that covers one whole side of the balloon cuts it off; any other overlap hides the balloon.
    void AddMask(int x, int y, int width, int height);
    void SetClip(int x, int y, int width, int height);
    /// Margins around the text.
    void SetSpace(int left, int right, int top, int bottom, BalloonRender render = nullptr);
    void SetSpace(int left, int right, int top, int bottom, BalloonRender2 render);
    /// Pictures beside the text; either may be null.
    void SetSpace(Ref<quorvel::Seb> leftSeb, int leftFrame, Ref<quorvel::Seb> rightSeb, int rightFrame, int top,
                  int bottom, BalloonRender render = nullptr);
    void SetSpace(Ref<quorvel::Seb> leftSeb, int leftFrame, Ref<quorvel::Seb> rightSeb, int rightFrame, int top,
                  int bottom, BalloonRender2 render);
    void SetTail(bool show) { isTail_ = show; }
    void SetShadow(bool show, int color);
    /// The screen edges that no balloon crosses; each may be NO_BORDER.
    static void SetBorder(float left, float right, float top, float bottom);

    /// Draws with the tip of the tail at (x, y). Off screen it queues a copy of itself on the target picture instead.
    /// `matrix` applies to the borders, the clip and the masks.
    void Draw(Graphics& g, float x, float y, const host::Matrix4& matrix = {});
    /// Tiles an area with the first sprite of a frame.
    static void DrawRepeat(Graphics& g, float x, float y, int width, int height, quorvel::Seb& seb, int frame);

    static float ClampMin(float val, float min) { return val < min ? min : val; }
    static float ClampMax(float val, float max) { return val > max ? max : val; }
    static float Clamp(float val, float min, float max) { return ClampMax(ClampMin(val, min), max); }

    int TextColor = COLOR_BLACK;
    float Scale = 1;
    /// Frames 0 to 8 are the 3 x 3 slices of the outline, and frame 9 is the tail.
    Ref<quorvel::Seb> Seb;
    int FontSize = 0;
    /// The font shrinks until the text is no wider; 0 sets no limit.
    int WidthMax = 0;
    /// Counts the draws.
    int Frame = 0;
    /// A second factor on top of `Scale`.
    float scale2_ = 1;

private:
    class Painter;

    void QueueRenderTask(Graphics& g, float x, float y) const;

    static inline float borderLeft_ = NO_BORDER;
    static inline float borderRight_ = NO_BORDER;
    static inline float borderTop_ = NO_BORDER;
    static inline float borderBottom_ = NO_BORDER;

    String text_;
    bool isTail_ = true;
    bool isShadow_ = true;
    int shadowColor_ = COLOR_SHADOW;
    int leftSpace_ = 0;
    int rightSpace_ = 0;
    int topSpace_ = 0;
    int bottomSpace_ = 0;
    Ref<quorvel::Seb> leftSpaceSeb_;
    int leftSpaceSebFrame_ = 0;
    Ref<quorvel::Seb> rightSpaceSeb_;
    int rightSpaceSebFrame_ = 0;
    BalloonRender render_;
    BalloonRender2 render2_;
    std::vector<Rectangle> maskList_;
    bool isClip_ = false;
    RectangleF clip_;
    // The side areas handed to the callbacks and the scratch font are locals that the painter makes on each drawing,
    // in place of the fields `leftSpaceRect_`, `rightSpaceRect_` and `fontBuf_` that each drawing would refill; the
    // rectangles mapped for the border, clip and mask tests are values, in place of the shared `Draw_tmp`.
};

}  // namespace quorvel
