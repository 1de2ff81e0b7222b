// From a request to draw a picture to its quads: culling, cropping, flipping, and pictures stored in pieces.
#include <algorithm>
#include <cmath>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/image_atlas.h"
#include "framework/render/render_shell.h"
#include "framework/text/balloon.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

/// One axis of a draw: the stretch of the destination that a stretch of the source fills.
struct Axis {
    float dest;
    float destSize;
    int source;
    float sourceSize;
};

bool IsLimit(float start, float size) {
    return !std::isnan(start) && !std::isnan(size);
}

/// Crops to the image clip; false when nothing is left.
bool CropAxis(Axis& axis, float clipStart, float clipSize, bool mirrored) {
    if (!IsLimit(clipStart, clipSize)) return true;
    const auto toSource = [&](float dest) {
        return (dest - axis.dest) / axis.destSize * axis.sourceSize + axis.source;
    };
    const float start = std::max(axis.dest, clipStart);
    const float end = std::min(axis.dest + axis.destSize, clipStart + clipSize);
    const float sourceSize = toSource(end) - toSource(start);
    int source = ToInt(toSource(start));
    if (mirrored) source = ToInt(2 * axis.source + axis.sourceSize - (sourceSize + source));
    axis = {start, end - start, source, sourceSize};
    return axis.destSize > 0 && axis.sourceSize > 0;
}

bool CropToImageClip(const Image& image, const std::array<float, 4>& clip, int flipmode, Axis& x, Axis& y) {
    const auto [clipX, clipY, clipWidth, clipHeight] = clip;
    if (!IsLimit(clipX, clipWidth) && !IsLimit(clipY, clipHeight)) return true;
    if (image.HasOptimize() && image.HasOptimizeSeb()) {
        // Its pieces are found by the exact source rectangle, which cropping would change.
        static bool imageClipWarning_ = false;
        if (!std::exchange(imageClipWarning_, true) && Config::PRINT) {
            RenderShell::Get().ShowToast("sebを使って最適化した画像に ImageClip は使えません。");
        }
        return true;
    }
    return CropAxis(x, clipX, clipWidth, flipmode & Graphics::FLIP_HORIZONTAL) &&
           CropAxis(y, clipY, clipHeight, flipmode & Graphics::FLIP_VERTICAL);
}

std::optional<Matrix> FlipMatrix(int flipmode, float pivotX, float pivotY) {
    switch (flipmode) {
        case Graphics::FLIP_HORIZONTAL:
            return Matrix::Scale(-1, 1, pivotX, pivotY);
        case Graphics::FLIP_VERTICAL:
            return Matrix::Scale(1, -1, pivotX, pivotY);
        case Graphics::FLIP_ROTATE:
            return Matrix::Scale(-1, -1, pivotX, pivotY);
        // The right turn is the same quarter turn anticlockwise as the left one, which is what pictures drawn with it
        // are laid out for.
        case Graphics::FLIP_ROTATE_LEFT:
        case Graphics::FLIP_ROTATE_RIGHT:
            return Matrix::Rotate(-90, pivotX, pivotY);
        default:
            return std::nullopt;
    }
}

/// The part of `whole` that a piece covers, with its source moved to where the piece is stored.
/// `pieceStart` is in the whole picture's coordinates, `storedAt` in those of the image that holds the piece.
Axis CutPiece(const Axis& whole, int pieceStart, int storedAt, int pieceSize) {
    const float scale = whole.destSize / whole.sourceSize;
    const int gapBefore = std::max(pieceStart - whole.source, 0);
    const int skipped = std::max(whole.source - pieceStart, 0);
    const float size = std::min(whole.sourceSize - gapBefore, static_cast<float>(pieceSize - skipped));
    return {whole.dest + scale * gapBefore, scale * size, storedAt + skipped, size};
}

void DrawPiece(Graphics& g, const Ref<Image>& image, const Image::Piece& piece, Point origin, const Axis& x,
               const Axis& y) {
    const int reference = piece[Image::OPT_REF];
    const Ref<Image> holder = reference == -1 ? image : image->images_ ? image->images_[reference] : nullptr;
    if (!holder) return;

    const Axis partX = CutPiece(x, origin.X + piece[Image::OPT_X], piece[Image::OPT_SRCX], piece[Image::OPT_SRCW]);
    const Axis partY = CutPiece(y, origin.Y + piece[Image::OPT_Y], piece[Image::OPT_SRCY], piece[Image::OPT_SRCH]);
    const auto drawAt = [&](float dx, float dy) {
        g._drawBitmap(holder, dx, dy, partX.destSize, partY.destSize, partX.source, partY.source, partX.sourceSize,
                      partY.sourceSize);
    };
    if (g.CheckLocalMatrix()) {
        // The piece must turn about the whole picture's drawing point, not about its own.
        g.PushMatrix(Matrix::Translate(partX.dest - x.dest, partY.dest - y.dest));
        const Finally popMatrix([&] { g.PopMatrix(); });
        drawAt(x.dest, y.dest);
    } else {
        drawAt(partX.dest, partY.dest);
    }
    if (Config::COUNT_ENABLE) {
        ++Config::drawImageCount_;
        Config::drawImageArea_ += piece[Image::OPT_SRCW] * piece[Image::OPT_SRCH];
    }
}

void DrawCell(Graphics& g, const Ref<Image>& image, Point cell, Point origin, const Axis& x, const Axis& y) {
    for (int pass = 0; pass < image->optimizePass_; ++pass) {
        if (const auto piece = image->GetOptimize(cell.X, cell.Y, pass)) DrawPiece(g, image, *piece, origin, x, y);
    }
}

void DrawSpriteRegion(Graphics& g, const Ref<Image>& image, const Axis& x, const Axis& y) {
    const int region = image->FindOptimizeSeb({x.source, y.source, ToInt(x.sourceSize), ToInt(y.sourceSize)});
    if (region >= 0) DrawCell(g, image, Point(region, 0, 0), Point(x.source, y.source, 0), x, y);
}

/// Brings the source from standard units into map pixels, and returns the block in which it starts, if any.
std::optional<int> FindBlock(Axis& axis, int blockSize, int blockCount, int standardSize) {
    if (standardSize >= 1) {
        const float factor = static_cast<float>(blockSize * blockCount) / standardSize;
        axis.source = ToInt(factor * axis.source);
        axis.sourceSize = std::trunc(axis.sourceSize * factor);
    }
    // A damaged map may give its blocks no width: there is then no block to find, where the division would fail.
    if (blockSize <= 0) return std::nullopt;
    const int block = axis.source / blockSize;
    return block >= 0 && block < blockCount ? std::optional(block) : std::nullopt;
}

void DrawBlock(Graphics& g, const Ref<Image>& image, Axis x, Axis y) {
    const auto column = FindBlock(x, image->optimizeBlockWidth_, image->optimizeWidthNum_, image->standardWidth_);
    const auto row = FindBlock(y, image->optimizeBlockHeight_, image->optimizeHeightNum_, image->standardHeight_);
    if (!column || !row) return;
    const Point origin(*column * image->optimizeBlockWidth_, *row * image->optimizeBlockHeight_, 0);
    DrawCell(g, image, Point(*column, *row, 0), origin, x, y);
}

}  // namespace

bool IsPresent(const Ref<Image>& image) {
    if (image) return true;
    if (Config::PRINT) Log::Info("[drawImage] image=null");
    host::probe::ReportMissingPicture("null image");
    return false;
}

void Graphics::ImageCheckUse(const Ref<Image>& image) {
    if (image) image->CheckUse();
}

void Graphics::DrawImage(const Ref<Image>& image, float x, float y) {
    if (!IsPresent(image)) return;
    image->CheckUse();
    if (image->HasOptimize()) {
        const int width = image->optimizeBlockWidth_;
        const int height = image->optimizeBlockHeight_;
        for (int top = 0; top < height * image->optimizeHeightNum_; top += height) {
            for (int left = 0; left < width * image->optimizeWidthNum_; left += width) {
                _drawImage(image, x + left, y + top, width, height, left, top, width, height);
            }
        }
        return;
    }
    const int pixelWidth = image->IsInAtlas() ? image->atlasRegion_->Width : image->width_;
    const int pixelHeight = image->IsInAtlas() ? image->atlasRegion_->Height : image->height_;
    const int width = image->standardWidth_ >= 1 ? image->standardWidth_ : pixelWidth;
    const int height = image->standardHeight_ >= 1 ? image->standardHeight_ : pixelHeight;
    // The source is given in standard units too, as `_drawBitmap` reads it: in pixels it would be scaled down a second
    // time, and a picture stored at another resolution would show only part of itself.
    _drawImage(image, x, y, width, height, 0, 0, width, height);
}

void Graphics::DrawImage(const Ref<Image>& image, float dx, float dy, int sx, int sy, int width, int height) {
    DrawScaledImage(image, dx, dy, width, height, sx, sy, width, height);
}

void Graphics::DrawScaledImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                               int swidth, int sheight) {
    if (IsPresent(image)) _drawImage(image, dx, dy, width, height, sx, sy, swidth, sheight);
}

void Graphics::_drawImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                          float swidth, float sheight) {
    if (!image) return;
    const bool culls = !culling_.IsEmpty() && !CheckLocalMatrix();
    if (culls && !QuorvelMath::CheckHitRect(RectF(dx, dy, width, height), culling_)) return;

    const auto sample = Profiler::BeginSample("DrawImage");
    image->CheckUse();
    Axis x{dx, width, sx, swidth};
    Axis y{dy, height, sy, sheight};
    if (!CropToImageClip(*image, imageClip_, flipmode_, x, y)) return;

    const std::optional<Matrix> flip = FlipMatrix(flipmode_, x.sourceSize / 2, y.sourceSize / 2);
    if (flip) PushMatrix(*flip);
    const Finally unflip([&] {
        if (flip) PopMatrix();
    });
    if (!image->HasOptimize()) {
        _drawBitmap(image, x.dest, y.dest, x.destSize, y.destSize, x.source, y.source, x.sourceSize, y.sourceSize);
    } else if (image->HasOptimizeSeb()) {
        DrawSpriteRegion(*this, image, x, y);
    } else {
        DrawBlock(*this, image, x, y);
    }
}

void Graphics::MaskBalloon(int x, int y, int width, int height) {
    if (!render_) return;
    for (const Image::BalloonRenderTask& task : render_->balloonRenderTasks_) {
        task.Balloon->AddMask(x, y, width, height);
    }
}

void Graphics::SetImageExpand(float expand) {
    constexpr float EDITOR_IMAGE_EXPAND = 0.2f;
    imageExpand_ = Config::TESSEL_EDITOR && expand == DefaultImageExpand ? EDITOR_IMAGE_EXPAND : expand;
}

void Graphics::PushImageExpand() {
    imageExpandStack_.push_back(imageExpand_);
}

void Graphics::PushImageExpand(float expand) {
    PushImageExpand();
    imageExpand_ = expand;
}

void Graphics::PopImageExpand() {
    if (const auto saved = PopTop(imageExpandStack_)) imageExpand_ = *saved;
}

}  // namespace quorvel
