// Image: resampling to a new size, and the sampling settings.
#include <algorithm>
#include <thread>

#include "framework/render/image.h"
#include "framework/render/texel.h"

namespace quorvel {
namespace {

using host::Color32;

/// One run of the threaded scaler, in place of its static `texColors`, `newColors`, `w`, `w2`, `ratioX` and `ratioY`.
/// Its workers touch nothing but the two arrays, so they need no world lock.
class Scaler {
public:
    Scaler(const host::Texture2D& texture, int newWidth, int newHeight, bool useBilinear)
        : texColors_(texture.GetPixels()),
          width_(texture.GetWidth()),
          height_(texture.GetHeight()),
          newColors_(newWidth * newHeight),
          newWidth_(newWidth),
          useBilinear_(useBilinear),
          ratioX_(Step(width_, newWidth)),
          ratioY_(Step(height_, newHeight)) {}

    void ScaleRows(int start, int end) const {
        for (int y = start; y < end; ++y) {
            for (int x = 0; x < newWidth_; ++x) {
                const float sourceX = static_cast<float>(x) * ratioX_;
                const float sourceY = static_cast<float>(y) * ratioY_;
                newColors_[y * newWidth_ + x] =
                    useBilinear_ ? BilinearScale(sourceX, sourceY) : PointScale(sourceX, sourceY);
            }
        }
    }

    std::span<const Color32> GetResult() const { return newColors_.Span(); }

private:
    float Step(int size, int newSize) const {
        return static_cast<float>(useBilinear_ ? size - 1 : size) / static_cast<float>(newSize);
    }

    /// The bilinear step reads the next column and row too, which lie outside a source one pixel wide or high.
    Color32 Source(int x, int y) const {
        return At(texColors_, std::min(y, height_ - 1) * width_ + std::min(x, width_ - 1));
    }

    /// The row's start and the column are summed in single precision, so past 2^24 pixels the index rounds. One that
    /// rounds past the last pixel, which a worker could not read, takes the last.
    Color32 PointScale(float x, float y) const {
        const int index = ToInt(static_cast<float>(width_ * ToInt(y)) + x);
        return At(texColors_, std::min(index, static_cast<int>(texColors_.size()) - 1));
    }

    Color32 BilinearScale(float x, float y) const {
        const int left = ToInt(x);
        const int bottom = ToInt(y);
        const auto along = [&](int row) {
            return Image::ColorLerpUnclamped(TexelToColor(Source(left, row)), TexelToColor(Source(left + 1, row)),
                                             x - static_cast<float>(left));
        };
        return ColorToTexel(
            Image::ColorLerpUnclamped(along(bottom), along(bottom + 1), y - static_cast<float>(bottom)));
    }

    std::span<const Color32> texColors_;
    int width_;
    int height_;
    Array<Color32> newColors_;
    int newWidth_;
    bool useBilinear_;
    float ratioX_;
    float ratioY_;
};

int Percent(int size, float ratio) {
    return ToInt(static_cast<float>(size) * ratio / 100);
}

}  // namespace

void Image::Resize(float scaleRatio) {
    Resize(Percent(width_, scaleRatio), Percent(height_, scaleRatio));
}

void Image::Resize(int width, int height) {
    Resize(width, height, 0, 0, width_, height_);
}

void Image::Resize(int width, int height, int srcX, int srcY, int srcWidth, int srcHeight) {
    if (IsInAtlas()) {
        throw InvalidOperationException("アトラス化されています");
    }
    const Ref<host::Texture2D> old = GetTexture2D();
    if (!old) {
        return;
    }
    const auto resized = Make<host::Texture2D>(width, height, old->GetFormat(), old->GetFilter());
    for (int row = 0; row < height; ++row) {
        const int sourceRow = old->GetHeight() - srcY - srcHeight * (height - row) / height;
        const float v = static_cast<float>(sourceRow) / static_cast<float>(old->GetHeight());
        for (int column = 0; column < width; ++column) {
            const float u = static_cast<float>(srcX + column * srcWidth / width) / static_cast<float>(old->GetWidth());
            resized->SetPixel(column, row, host::ToColor32(old->GetPixelBilinear(u, v)));
        }
    }
    CountArea(width * height - width_ * height_);
    SetTexture(resized);
    // Only a watched image changes the count, which guards against a corrupted count: it is the sum of the watched
    // images' areas, and resampling a picture that expiry does not watch would add an area that nothing takes away.
    if (countedPixels_ > 0) {
        CountPixels(width * height);
    }
}

void Image::SetFilterMode(Filter filter) {
    if (const Ref<host::Texture2D> texture = GetTexture2D()) {
        texture->SetFilter(ToTextureFilter(filter));
    }
}

void Image::SetWrapMode(bool repeat) {
    if (const Ref<host::Texture2D> texture = GetTexture2D()) {
        texture->SetRepeat(repeat);
    }
}

void Image::Resize(host::Texture2D& texture, int newWidth, int newHeight, Filter filter) {
    ThreadedScale(texture, newWidth, newHeight, filter != Filter::Point);
}

void Image::ThreadedScale(host::Texture2D& texture, int newWidth, int newHeight, bool useBilinear) {
    // A texture without pixels has nothing to sample, and a worker that failed on it would end the program.
    if (texture.GetPixels().empty()) {
        throw ArgumentException("ThreadedScale: the texture is empty");
    }
    const Scaler scaler(texture, newWidth, newHeight, useBilinear);
    // No slice, for a target of no rows or a processor count that cannot be told (0), would divide by zero: the
    // caller takes all the rows then.
    const int slices = std::max(1, std::min(static_cast<int>(std::thread::hardware_concurrency()), newHeight));
    const int rows = newHeight / slices;
    // The caller joins its workers as the block ends, in place of a `finishCount` that each raises under a `mutex`
    // while the caller polls it every millisecond.
    {
        std::vector<std::jthread> workers;
        for (int slice = 0; slice < slices - 1; ++slice) {
            // Each worker is handed its rows, first and end, which stands for the `ThreadData` it would be given.
            workers.emplace_back(&Scaler::ScaleRows, &scaler, slice * rows, (slice + 1) * rows);
        }
        scaler.ScaleRows((slices - 1) * rows, newHeight);
    }
    texture.Resize(newWidth, newHeight);
    texture.SetPixels(scaler.GetResult());
}

ColorF Image::ColorLerpUnclamped(const ColorF& c1, const ColorF& c2, float value) {
    const auto lerp = [value](float from, float to) { return from + (to - from) * value; };
    return {lerp(c1.r, c2.r), lerp(c1.g, c2.g), lerp(c1.b, c2.b), lerp(c1.a, c2.a)};
}

}  // namespace quorvel
