// Seb: drawing records and frames, anchoring, and the auto animation.
#include <algorithm>

#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/render_shell.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "framework/render/seb_drawing.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

constexpr int RATIO_MAX = 255;
// Masks that tell whether an anchor names a side in a direction; GetAnchorPosition leaves a
// direction without one uncorrected by the rectangle.
constexpr int ANCHORS_HORIZONTAL = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_CENTER | Graphics::ANCHOR_RIGHT;
constexpr int ANCHORS_VERTICAL = Graphics::ANCHOR_TOP | Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

/// The animations drawn in this frame, kept in this file rather than as a member of the class, which no caller reads.
/// Its size is their count (`thisFrameRenderSebCount_`): clearing it takes the place of setting a count back to 0 over
/// slots kept for reuse.
std::vector<Ref<Seb>> thisFrameRenderSebs_;

/// Holds a record's blend as the render mode for a scope.
class BlendScope {
public:
    // Relies on the blends from SPBLEND_ALPHA to SPBLEND_SUB being consecutive values; with others
    // nothing is pushed and the current mode stays.
    BlendScope(Graphics& g, const Sprite& sp)
        : g_(g), pushed_(sp.Blend() >= Sprite::SPBLEND_ALPHA && sp.Blend() <= Sprite::SPBLEND_SUB) {
        if (!pushed_) {
            return;
        }
        int ratio = Graphics::GetColorElements(sp.Color()).A;
        // A mode already in force fades the record further: 128 under a source ratio of 128 gives
        // 128 * 128 / 255 = 64.
        if (g.renderOperator_ == Graphics::OP_REPL) {
            ratio = std::min(g.renderSrcRatio_ * ratio / RATIO_MAX, RATIO_MAX);
        }
        // An alpha blend is an addition whose target is dimmed by the rest: ratio 100 leaves the
        // target 155. The other blends keep the target at 255.
        g.PushRenderMode(sp.Blend() == Sprite::SPBLEND_SUB ? Graphics::OP_SUB : Graphics::OP_ADD, ratio,
                         sp.Blend() == Sprite::SPBLEND_ALPHA ? RATIO_MAX - ratio : RATIO_MAX);
    }
    // A copy would pop the same mode a second time.
    BlendScope(const BlendScope&) = delete;
    BlendScope& operator=(const BlendScope&) = delete;
    ~BlendScope() {
        if (pushed_) {
            g_.PopRenderMode();
        }
    }

private:
    Graphics& g_;
    bool pushed_;
};

// Draws records with a negative texture id, at an x and y that Draw has already moved. A visible
// figure that is neither line nor outline is filled.
void DrawFigure(Graphics& g, float x, float y, const Sprite& sp) {
    if (!sp.IsVisible()) {
        return;
    }
    // The alpha has already gone into the ratio pushed by BlendScope, so the colour itself is set
    // opaque.
    SetFigureColor(g, sp);
    const auto width = static_cast<float>(sp.W());
    const auto height = static_cast<float>(sp.H());
    if (sp.TexId() == Sprite::TEXID_LINE) {
        g.DrawLine(x, y, x + width, y + height, 1);
    } else if (sp.TexId() == Sprite::TEXID_RECT) {
        g.DrawRect(x, y, width, height);
    } else {
        g.FillRect(x, y, width, height);
    }
}

}  // namespace

// Null is the answer for a figure, for a missing array and for an id past its end. Valid ids run
// from 0 to Length() - 1, so id 8 among 8 pictures is logged as 8/8.
Ref<Image> Seb::GetImage(const Array<Ref<Image>>& imgs, int texId) const {
    if (texId < 0 || !imgs) {
        return nullptr;
    }
    if (texId >= imgs.Length()) {
        Log::Info(Concat(name_, " のテクスチャIDが画像配列の範囲外を指しています。", texId, "/", imgs.Length()));
        // Internal only: a scripted run hears of it, to list the missing pictures; no caller, and no player, sees it.
        host::probe::ReportMissingPicture(Concat(name_, " texture ", texId));
        return nullptr;
    }
    return imgs[texId];
}

// The layer must name a picture within img(). The point counts from the record's part of the
// picture, without its mirroring: U 32, V 16 and the point (3, 2) read the pixel (35, 18).
int Seb::GetPixel(int frame, int layer, int x, int y) {
    const Sprite sp = GetSprite(frame, layer);
    const Ref<Image> image = GetImage(img(), sp.TexId());
    // Guards against a wrong colour: a picture not yet loaded, or let go when it expired, would give white for every
    // pixel.
    image->CheckUse();
    return image->GetARGBPixel(sp.U() + x, sp.V() + y);
}

// Figures have no picture to read, so they are answered before GetPixel is reached.
int Seb::GetTextureColor(int frame, int layer) {
    return GetSprite(frame, layer).TexId() < 0 ? Graphics::BLACK : GetPixel(frame, layer, 0, 0);
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages,
               const Sprite& sp) {
    if (!sp) {
        return;
    }
    // Without a local transform this changes x and y themselves, so it must stand before the
    // drawing that uses them. They are this call's own copies, and the next record starts from the
    // caller's position. With x 100, an offset of -20 and a record X of 5, the piece lands at 85.
    const TranslationScope place(g, x, y, offset_[0] + static_cast<float>(sp.X()),
                                 offset_[1] + static_cast<float>(sp.Y()));
    const BlendScope blend(g, sp);
    if (sp.TexId() < 0) {
        DrawFigure(g, x, y, sp);
    } else {
        DrawImageRecord(g, x, y, img, customImages, sp);
    }
}

void Seb::DrawImageRecord(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages,
                          const Sprite& sp) const {
    // A custom picture replaces the one of the same id; a null entry counts as none and falls back
    // to the array.
    const auto custom = customImages.find(sp.TexId());
    const Ref<Image> image =
        custom != customImages.end() && custom->second ? custom->second : GetImage(img, sp.TexId());
    const int flip = sp.ReverseU() * Graphics::FLIP_HORIZONTAL + sp.ReverseV() * Graphics::FLIP_VERTICAL;
    if (flip != Graphics::FLIP_NONE) {
        g.SetFlipMode(flip);
    }
    g.DrawImage(image, x, y, sp.U(), sp.V(), sp.W(), sp.H());
    // The flip mode goes back to none, not to an earlier value, so a flip set by the caller does
    // not outlast a mirrored record.
    if (flip != Graphics::FLIP_NONE) {
        g.SetFlipMode(Graphics::FLIP_NONE);
    }
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const Sprite& sp) {
    Draw(g, x, y, img, ImageMap(), sp);
}

void Seb::DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages,
                    int frame, int lineNo) {
    // The records come from the thread's scratch, so that drawing overwrites none that a caller holds.
    if (lineNo != ALL_LAYERS) {
        Draw(g, x, y, img, customImages, GetSpriteLocal(frame, lineNo));
        return;
    }
    // Records are drawn in layer order, later ones over earlier ones.
    for (const Sprite& sp : GetSpritesLocal(frame)) {
        Draw(g, x, y, img, customImages, sp);
    }
}

void Seb::DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int frame, int lineNo) {
    DrawFrame(g, x, y, img, ImageMap(), frame, lineNo);
}

void Seb::DrawWithPackage(Graphics& g, float x, float y, int frame, int layer) {
    if (const Ref<ResourceManager> package = GetManager()) {
        DrawFrame(g, x, y, package->img, package->CustomImages, frame, layer);
    } else {
        // Without a package, picture lookups give null, while figures are drawn as usual.
        DrawFrame(g, x, y, nullptr, frame, layer);
    }
}

// Wraps the plain number and keeps the mirror part: with 4 frames, plain frame 6 becomes 2 and
// stays mirrored if it was. An animation without frames gets its number back, which avoids a
// division by zero.
int Seb::NormalizeFrame(int frame) const {
    const int plain = GetRemoveFlipFrame(frame);
    return maxFrame_ == 0 ? frame : frame - plain + plain % maxFrame_;
}

void Seb::Draw(Graphics& g, float x, float y) {
    // This may restart the animation at frame 0, so it must come before currentFrame_ is read.
    PushThisFrameRender();
    DrawWithPackage(g, x, y, currentFrame_, ALL_LAYERS);
}

// Wraps the frame it is given and leaves the auto animation alone.
void Seb::Draw(Graphics& g, float x, float y, int frame, int layer) {
    DrawWithPackage(g, x, y, NormalizeFrame(frame), layer);
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int lineNo) {
    Draw(g, x, y, img, ImageMap(), lineNo);
}

void Seb::Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages, int lineNo) {
    PushThisFrameRender();
    DrawFrame(g, x, y, img, customImages, currentFrame_, lineNo);
}

// Taking the left edge out first makes the anchor refer to the rectangle rather than to the
// animation's origin: a left of -10 turns x 0 into 10 before the width is applied.
std::array<float, 2> Seb::GetAnchorPosition(float x, float y, int frame, int anchor) const {
    const auto [left, top, width, height] = GetBoundingRect(frame);
    if ((anchor & ANCHORS_HORIZONTAL) != 0) {
        x -= static_cast<float>(left);
    }
    if ((anchor & ANCHORS_VERTICAL) != 0) {
        y -= static_cast<float>(top);
    }
    return Graphics::GetAnchorPositionF(x, y, static_cast<float>(width), static_cast<float>(height), anchor);
}

std::array<float, 2> Seb::GetAnchorPositionF(float x, float y, int frame, int anchor) const {
    return GetAnchorPosition(x, y, frame, anchor);
}

void Seb::DrawAnchor(Graphics& g, float x, float y, int anchor) {
    PushThisFrameRender();
    // The current frame is wrapped as a given one is: one set past the end would fail the draw with an index error.
    DrawAnchor(g, x, y, currentFrame_, anchor);
}

void Seb::DrawAnchor(Graphics& g, float x, float y, int frame, int anchor) {
    DrawAnchor(g, x, y, frame, ALL_LAYERS, anchor);
}

void Seb::DrawAnchor(Graphics& g, float x, float y, int frame, int layer, int anchor) {
    // Wrapped before measuring, so that the rectangle and the drawing are of the same frame.
    frame = NormalizeFrame(frame);
    // The shift is worked out from the whole frame's rectangle even for one layer, so layers drawn
    // in separate calls stay aligned. Draw adds it to each record through offset_.
    const OffsetScope offset(*this, GetAnchorPosition(0, 0, frame, anchor));
    DrawWithPackage(g, x, y, frame, layer);
}

// Answers true on the first registration in a frame. The flag turns later ones away, so an
// animation drawn five times still advances by one.
bool Seb::PushThisFrameRender() {
    if (!AutoAnimation || isThisFrameRedner_) {
        return false;
    }
    const int now = RenderShell::Get().GetTotalFrames();
    // Missing a whole frame restarts the animation: last drawn in 10, it goes on in 11 but begins
    // again in 12.
    if (now - lastRenderFrame_ > 1) {
        currentFrame_ = 0;
    }
    thisFrameRenderSebs_.push_back(Self(this));
    isThisFrameRedner_ = true;
    lastRenderFrame_ = now;
    return true;
}

// Steps the registered animations, 3 of 4 frames going to 0. It must run before
// ResetThisFrameRender, which empties the list.
void Seb::ThisFrameRenderAnimation() {
    if (!AutoAnimation) {
        return;
    }
    for (const Ref<Seb>& seb : thisFrameRenderSebs_) {
        if (seb->maxFrame_ > 0) {
            seb->currentFrame_ = (seb->currentFrame_ + 1) % seb->maxFrame_;
        }
    }
}

void Seb::ResetThisFrameRender() {
    if (!AutoAnimation) {
        return;
    }
    // The flags are cleared through the list, so this must come before the list is emptied; an
    // animation with its flag left set could not register again.
    for (const Ref<Seb>& seb : thisFrameRenderSebs_) {
        seb->isThisFrameRedner_ = false;
    }
    thisFrameRenderSebs_.clear();
}

}  // namespace quorvel
