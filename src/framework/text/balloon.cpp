/*
 * Holds the settings of a one-line speech balloon and decides on each draw where it goes: a GUI
 * context paints at once through the painter, while a context with a target picture gets a copy
 * queued on it. The SetSpace overloads all end in the first one, which clears the side pictures
 * and the second callback, so the others store their extras only after delegating. DrawRepeat is
 * the tiling that the painter uses for the stretched parts of the outline.
 */
#include "framework/text/balloon.h"

#include <algorithm>

#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/offscreen.h"
#include "framework/render/seb.h"
#include "framework/text/balloon_painter.h"
#include "framework/text/language.h"
#include "framework/text/text_shell.h"

namespace quorvel {
namespace {

constexpr int STANDARD_BALLOON_SEB = 3;
constexpr int DEFAULT_FONT_SIZE = 9;
constexpr int PICTURE_GAP = 1;

/// The size of a typical balloon, by which the scale of an off-screen context is measured.
constexpr float TYPICAL_WIDTH = 60;
constexpr float TYPICAL_HEIGHT = 20;

// A picture 12 wide reserves 13, the gap lying between picture and text; no picture reserves
// nothing.
int RoomFor(const Ref<Seb>& picture, int frame) {
    return picture ? picture->GetBRect(frame).Width + PICTURE_GAP : 0;
}

}  // namespace

void Balloon::Init(const String& text, int color) {
    SetText(text);
    SetSpace(0, 0, 0, 0);
    SetShadow(true, COLOR_SHADOW);
    SetTail(true);
    isClip_ = false;
    maskList_.clear();
    TextColor = color;
    Scale = 1;
    scale2_ = 1;
    Seb = TextShell::Get().GetResourceSeb(STANDARD_BALLOON_SEB);
    FontSize = DEFAULT_FONT_SIZE;
    Frame = 0;
}

void Balloon::SetText(const String& text) {
    text_ = Language::LT(text, "");
}

void Balloon::AddMask(int x, int y, int width, int height) {
    // Stored as edges, not as a size: (10, 20, 30, 40) becomes 10, 20, 40, 60.
    maskList_.push_back({x, y, x + width, y + height});
}

void Balloon::SetClip(int x, int y, int width, int height) {
    clip_ = RectangleF(Rectangle{x, y, x + width, y + height});
    isClip_ = true;
}

void Balloon::SetSpace(int left, int right, int top, int bottom, BalloonRender render) {
    leftSpace_ = left;
    rightSpace_ = right;
    topSpace_ = top;
    bottomSpace_ = bottom;
    leftSpaceSeb_ = nullptr;
    rightSpaceSeb_ = nullptr;
    render_ = std::move(render);
    render2_ = nullptr;
}

void Balloon::SetSpace(int left, int right, int top, int bottom, BalloonRender2 render) {
    SetSpace(left, right, top, bottom);
    render2_ = std::move(render);
}

void Balloon::SetSpace(Ref<quorvel::Seb> leftSeb, int leftFrame, Ref<quorvel::Seb> rightSeb, int rightFrame, int top,
                       int bottom, BalloonRender render) {
    // The widths are measured before the pointers are moved from, and the members are set after
    // the call, which would reset them to null.
    SetSpace(RoomFor(leftSeb, leftFrame), RoomFor(rightSeb, rightFrame), top, bottom, std::move(render));
    leftSpaceSeb_ = std::move(leftSeb);
    leftSpaceSebFrame_ = leftFrame;
    rightSpaceSeb_ = std::move(rightSeb);
    rightSpaceSebFrame_ = rightFrame;
}

void Balloon::SetSpace(Ref<quorvel::Seb> leftSeb, int leftFrame, Ref<quorvel::Seb> rightSeb, int rightFrame, int top,
                       int bottom, BalloonRender2 render) {
    SetSpace(std::move(leftSeb), leftFrame, std::move(rightSeb), rightFrame, top, bottom);
    render2_ = std::move(render);
}

void Balloon::SetShadow(bool show, int color) {
    isShadow_ = show;
    shadowColor_ = color;
}

void Balloon::SetBorder(float left, float right, float top, float bottom) {
    borderLeft_ = left;
    borderRight_ = right;
    borderTop_ = top;
    borderBottom_ = bottom;
}

void Balloon::Draw(Graphics& g, float x, float y, const host::Matrix4& matrix) {
    // Comes before the branch, so that a queued copy carries the text as translated now.
    SetText(text_);
    if (g.IsGUI()) {
        Painter(*this, g, x, y, matrix).Paint();
    } else if (g.render_) {
        QueueRenderTask(g, x, y);
    } else {
        // A picture context without a picture: the balloon was neither drawn nor handed on.
        return;
    }
    // Counted after painting or queueing, so the callback and the queued copy see 0 on the first
    // draw after Init.
    Frame++;
}

/// The copy is drawn at window resolution whenever the picture is.
void Balloon::QueueRenderTask(Graphics& g, float x, float y) const {
    // A copy by value, so later changes to this balloon's settings do not reach the queued task.
    Balloon copy = *this;
    const RectangleF typical = g.GetTransRectGUI(0, 0, TYPICAL_WIDTH, TYPICAL_HEIGHT);
    // If the typical 60 x 20 area maps to 120 x 60, the factors are 2 and 3, and the smaller one
    // multiplies Scale.
    copy.Scale *= std::min(typical.Width() / TYPICAL_WIDTH, typical.Height() / TYPICAL_HEIGHT);

    // The context's clip replaces the balloon's own, and the image clip counts only when no other
    // is enabled. With neither, the copy keeps the clip it had.
    if (g.IsClipEnable()) {
        const auto [left, top, width, height] = g.GetClip();
        copy.SetClip(left, top, width, height);
    } else if (const auto imageClip = g.GetImageClip()) {
        const auto [left, top, width, height] = *imageClip;
        copy.SetClip(ToInt(left), ToInt(top), ToInt(width), ToInt(height));
    }

    const float density = g.offscreen_ != nullptr ? static_cast<float>(g.offscreen_->useDensity_) : 1;
    g.render_->AddBalloonRenderTask({copy, x * density, y * density, g.offscreen_});
}

void Balloon::DrawRepeat(Graphics& g, float x, float y, int width, int height, quorvel::Seb& seb, int frame) {
    const Sprite tile = seb.GetSprite(frame, 0);
    // A tile without width or height would never advance the loops below, and reading an empty
    // sprite throws.
    if (!tile || tile.W() <= 0 || tile.H() <= 0) return;
    if (width == TILE_SIZE) width = tile.W();
    if (height == TILE_SIZE) height = tile.H();

    const Ref<Image> image = seb.GetImage(tile.TexId());
    // The last column and row are cut to fit: a width of 25 with tiles of 10 draws 10, 10 and 5.
    for (int top = 0; top < height; top += tile.H()) {
        for (int left = 0; left < width; left += tile.W()) {
            g.DrawImage(image, x + static_cast<float>(left), y + static_cast<float>(top), tile.U(), tile.V(),
                        std::min(tile.W(), width - left), std::min(tile.H(), height - top));
        }
    }
}

}  // namespace quorvel
