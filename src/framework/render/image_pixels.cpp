// Image: reading and writing pixels, and the alpha type. Textures count their rows from the bottom, images from the
// top.
#include <algorithm>

#include "framework/render/image.h"
#include "framework/render/image_atlas.h"
#include "framework/render/texel.h"
#include "host/image_codec.h"

namespace quorvel {
namespace {

using host::Color32;

// Moves pixels between arrays and textures, and derives from the alpha values how an image has to
// be drawn. Callers give positions from the image's top-left corner; `FlipRegion` turns them into
// the texture's bottom-up rows. Reads go through `GetPixelSource`, which finds the pixels in the
// image's own texture or in its atlas region, while writes go to `GetTexture2D`. The alpha type is
// measured when first needed and kept in `alphaType_`, and the setters that change alpha adjust or
// reset it.
constexpr int ALPHA_OPAQUE = 255;
/// Alpha bytes below this (1%) count as fully transparent.
constexpr int ALPHA_VISIBLE_MIN = 3;
constexpr int RGB_MASK = 0x00FFFFFF;
constexpr ColorF WHITE{1, 1, 1, 1};

int ToOpaque(int argb) {
    // The complement of the mask is 0xFF000000, so the alpha byte becomes 255 whatever it was:
    // 0x00123456 gives 0xFF123456.
    return argb | ~RGB_MASK;
}

int TexelToRgb(Color32 texel) {
    return ToOpaque(TexelToArgb(texel));
}

Color32 RgbToTexel(int rgb) {
    return ArgbToTexel(ToOpaque(rgb));
}

host::PixelRect FlipRegion(const host::Texture& texture, int x, int y, int width, int height) {
    // The host wants the lower edge of the region counted from below. In a texture 100 high, a
    // region at y 10 with height 20 starts at 100 - 10 - 20 = 70.
    return {x, texture.GetHeight() - y - height, width, height};
}

// Reads a region into rows ordered from the top, starting at `off` and packed without gaps. An
// array passed in is filled and returned; for null a new one is made.
template <class Pixel, class Convert>
Array<Pixel> ReadRegion(const Image& image, host::PixelRect region, Array<Pixel> pixels, int off, Convert convert) {
    if (!image.image_ && !image.IsInAtlas()) {
        // With nothing to read, the caller's array comes back untouched, and null stays null.
        return pixels;
    }
    const host::PixelVector texels = image.ReadTexels(region.x, region.y, region.width, region.height);
    if (!pixels) {
        // The new array includes the `off` entries in front, so the same index arithmetic fits
        // both cases.
        pixels = Array<Pixel>(off + region.width * region.height);
    }
    for (int row = 0; row < region.height; ++row) {
        // The texels start with the bottom row, so the rows are taken in reverse. In a region 4
        // wide and 3 high, row 0 of the result begins at texel 8.
        const auto source = texels.begin() + (region.height - 1 - row) * region.width;
        const std::span<Pixel> target = pixels.Span(off + row * region.width, region.width);
        std::transform(source, source + region.width, target.begin(), convert);
    }
    return pixels;
}

// The counterpart of `ReadRegion`: rows are read from the last to the first, so that the texels
// end up bottom row first, as the texture expects them.
template <class Pixel, class Convert>
void WriteRegion(Image& image, host::PixelRect region, const Array<Pixel>& pixels, int off, Convert convert) {
    std::vector<Color32> texels;
    for (int row = region.height - 1; row >= 0; --row) {
        std::ranges::transform(pixels.Span(off + row * region.width, region.width), std::back_inserter(texels),
                               convert);
    }
    image.WriteTexels(region.x, region.y, region.width, region.height, texels);
}

}  // namespace

/// Where an image's pixels are: a texture, and the place of the image's top-left corner in it.
struct Image::PixelSource {
    Ref<host::Texture2D> texture;
    int x = 0;
    int y = 0;
};

Image::PixelSource Image::GetPixelSource() const {
    if (IsInAtlas()) {
        // For an image in an atlas, the texture is the whole atlas and the region's corner has to
        // be added to each position.
        return {atlasRegion_->Atlas->imgAtlas_->GetTexture2D(), atlasRegion_->X, atlasRegion_->Y};
    }
    // The position stays 0, 0. The texture may be null, which callers have to test.
    return {GetTexture2D()};
}

ColorF Image::GetPixel(int x, int y) const {
    const PixelSource source = GetPixelSource();
    if (!source.texture) {
        return WHITE;
    }
    // Row 0 of the image is the last row of the texture: with a height of 64 and no offset, y 0
    // reads row 63. The height is that of the texture, not of the image, which matters in an
    // atlas.
    return TexelToColor(source.texture->GetPixel(source.x + x, source.texture->GetHeight() - 1 - (source.y + y)));
}

ColorF Image::GetPixelBilinear(float x, float y) const {
    const PixelSource source = GetPixelSource();
    if (!source.texture) {
        return WHITE;
    }
    const auto width = static_cast<float>(source.texture->GetWidth());
    const auto height = static_cast<float>(source.texture->GetHeight());
    // The sampler takes fractions of the whole texture. For a region at x 32 in an atlas 128 wide,
    // x 16 gives (32 + 16) / 128 = 0.375.
    const float u = (static_cast<float>(source.x) + x) / width;
    // The row is flipped before the division: in a texture 128 high, y 31 gives (127 - 31) / 128 =
    // 0.75.
    const float v = (height - 1 - (static_cast<float>(source.y) + y)) / height;
    const host::Color sample = source.texture->GetPixelBilinear(u, v);
    return {sample.r, sample.g, sample.b, sample.a};
}

int Image::GetARGBPixel(int x, int y) const {
    return Color(GetPixel(x, y));
}

int Image::GetRGBPixel(int x, int y) const {
    // The colour channels come back as stored; the alpha is replaced by 255, also for a
    // transparent pixel.
    return ToOpaque(GetARGBPixel(x, y));
}

int Image::GetARGBPixelBilinear(float x, float y) const {
    return Color(GetPixelBilinear(x, y));
}

int Image::GetRGBPixelBilinear(float x, float y) const {
    return ToOpaque(GetARGBPixelBilinear(x, y));
}

Array<ColorF> Image::GetPixels(int x, int y, int width, int height, Array<ColorF> pixels, int off) const {
    return ReadRegion(*this, {x, y, width, height}, std::move(pixels), off, TexelToColor);
}

Array<int> Image::GetARGBPixels(int x, int y, int width, int height, Array<int> pixels, int off) const {
    return ReadRegion(*this, {x, y, width, height}, std::move(pixels), off, TexelToArgb);
}

Array<int> Image::GetRGBPixels(int x, int y, int width, int height, Array<int> pixels, int off) const {
    return ReadRegion(*this, {x, y, width, height}, std::move(pixels), off, TexelToRgb);
}

// The region is still given from the top-left corner, but the rows come back in the texture's
// order, the bottom one first. Without a texture the result is null, where `GetPixels` returns the
// array it was given.
Array<ColorF> Image::GetNativePixels(int x, int y, int width, int height) const {
    if (!GetPixelSource().texture) {
        return nullptr;
    }
    const host::PixelVector texels = ReadTexels(x, y, width, height);
    const Array<ColorF> pixels(width * height);
    std::ranges::transform(texels, pixels.begin(), TexelToColor);
    return pixels;
}

host::PixelVector Image::ReadTexels(int x, int y, int width, int height) const {
    const PixelSource source = GetPixelSource();
    if (!source.texture) {
        return {};
    }
    // The atlas offset is added before the flip, because the flip needs a position within the
    // whole texture. The rows returned run from the bottom up.
    return source.texture->GetPixels(FlipRegion(*source.texture, source.x + x, source.y + y, width, height));
}

void Image::SetPixel(int x, int y, const ColorF& color) {
    // The colour is first reduced to a texel's 8 bits per channel, so reading it back may give a
    // slightly different value.
    SetARGBPixel(x, y, TexelToArgb(ColorToTexel(color)));
}

void Image::SetARGBPixel(int x, int y, int color) {
    // Without a texture the write is silently dropped. No atlas offset is added here, unlike in
    // the reading methods.
    if (const Ref<host::Texture2D> texture = GetTexture2D()) {
        texture->SetPixel(x, texture->GetHeight() - 1 - y, ArgbToTexel(color));
    }
}

void Image::SetRGBPixel(int x, int y, int color) {
    SetARGBPixel(x, y, ToOpaque(color));
}

void Image::SetPixels(int x, int y, int width, int height, const Array<ColorF>& pixels, int off) {
    WriteRegion(*this, {x, y, width, height}, pixels, off, ColorToTexel);
}

void Image::SetARGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off) {
    WriteRegion(*this, {x, y, width, height}, pixels, off, ArgbToTexel);
}

void Image::SetRGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off) {
    WriteRegion(*this, {x, y, width, height}, pixels, off, RgbToTexel);
}

// Takes the rows bottom first, as `GetNativePixels` returns them. The whole array is converted, so
// it should hold exactly `width * height` colours.
void Image::SetNativePixels(int x, int y, int width, int height, const Array<ColorF>& pixels) {
    std::vector<Color32> texels;
    std::ranges::transform(pixels, std::back_inserter(texels), ColorToTexel);
    WriteTexels(x, y, width, height, texels);
}

void Image::WriteTexels(int x, int y, int width, int height, std::span<const Color32> texels) {
    if (const Ref<host::Texture2D> texture = GetTexture2D()) {
        // The texels must already be ordered from the bottom row up; only the position of the
        // region is flipped here.
        texture->SetPixels(FlipRegion(*texture, x, y, width, height), texels);
    }
}

void Image::WriteTexels(int x, int y, const host::Texture2D& source) {
    if (const Ref<host::Texture2D> texture = GetTexture2D()) {
        // The region takes its size from `source`, and `x` and `y` name the top-left corner it is
        // copied to.
        texture->SetPixels(FlipRegion(*texture, x, y, source.GetWidth(), source.GetHeight()), source);
    }
}

void Image::Clear(int color) {
    Clear(0, 0, width_, height_, color);
}

void Image::Clear(int x, int y, int width, int height, int color) {
    // All texels are equal, so their row order does not matter. The colour replaces what was
    // there, alpha included, and is not blended.
    WriteTexels(x, y, width, height, Array<Color32>(width * height, ArgbToTexel(color)).Span());
}

void Image::SetAlpha(int alpha) {
    // The pixels are written at once under the world lock, so no later call can replace `alpha_` before they are:
    // there is nothing to check it against.
    alpha_ = alpha;
    const Ref<host::Texture2D> texture = GetTexture2D();
    if (!texture) {
        return;
    }
    std::vector<Color32> texels(texture->GetPixels().begin(), texture->GetPixels().end());
    for (Color32& texel : texels) {
        // Each pixel's own alpha is overwritten, not scaled, so transparent parts of the picture
        // do not survive a later return to 255. The texels take the clamped value while `alpha_`
        // keeps the one passed in: 300 writes 255.
        texel.a = static_cast<uint8_t>(std::clamp(alpha, 0, ALPHA_OPAQUE));
    }
    texture->SetPixels(texels);

    if (alpha >= ALPHA_OPAQUE) {
        // Forgetting the type makes the next query measure the rewritten pixels.
        alphaType_ = ALPHATYPE_UNKNOWN;
    } else if (alphaType_ == ALPHATYPE_OPAQUE || alphaType_ == ALPHATYPE_ALPHATEST) {
        alphaType_ = ALPHATYPE_TRANSPARENT;
    }
}

void Image::SetTransparentEnabled(bool enabled) {
    const Ref<host::Texture2D> texture = GetTexture2D();
    if (!texture) {
        return;
    }
    // The pixels must be read before `SetTexture` replaces the texture that holds them.
    host::PixelVector texels = ReadTexels(0, 0, width_, height_);
    // A new texture is made only when the format has to gain or lose its alpha channel. It starts
    // without the picture, which the write below puts back.
    if (host::HasAlpha(texture->GetFormat()) != enabled) {
        const auto format = enabled ? host::TextureFormat::ARGB32 : host::TextureFormat::RGB24;
        SetTexture(Make<host::Texture2D>(width_, height_, format, texture->GetFilter()));
    }
    for (Color32& texel : texels) {
        if (!enabled) {
            texel.a = ALPHA_OPAQUE;
        } else if (TexelToRgb(texel) == ToOpaque(transparentColor_)) {
            texel.a = 0;
        }
    }
    WriteTexels(0, 0, width_, height_, texels);

    if (!enabled) {
        alphaType_ = ALPHATYPE_OPAQUE;
    } else if (alphaType_ == ALPHATYPE_OPAQUE) {
        // An opaque image can have gained only fully transparent pixels here. Other types stay, as
        // their pixels may hold partial alpha already.
        alphaType_ = ALPHATYPE_ALPHATEST;
    }
}

int Image::GetAlphaType() {
    if (alpha_ < ALPHA_OPAQUE) {
        // An image-wide alpha below 255 decides the type without a look at the pixels, and
        // `alphaType_` is left as it is: 0 gives the alpha test type, 128 the transparent one.
        return alpha_ == 0 ? ALPHATYPE_ALPHATEST : ALPHATYPE_TRANSPARENT;
    }
    if (alphaType_ == ALPHATYPE_UNKNOWN) {
        if (!GetPixelSource().texture) {
            // Not kept, which guards against a wrong type for good: the texture may still come, with transparency.
            return ALPHATYPE_OPAQUE;
        }
        // An image in an atlas has no texture of its own but is measured in its region, which guards against a
        // transparent picture taken for an opaque one and drawn without its transparency.
        const Ref<host::Texture2D> own = IsInAtlas() ? nullptr : GetTexture2D();
        alphaType_ = own ? AlphaTypeOf(own->GetAlphaValues()) : MeasureAlphaType(ReadTexels(0, 0, width_, height_));
    }
    return alphaType_;
}

int Image::GetAlphaTypeToDraw() {
    if (image_ && !IsInAtlas()) {
        // A picture whose alpha values are not known yet measures them as it is decoded for its first upload, which
        // is made now. Otherwise it is decoded ahead: a batched draw reaches OpenGL only when its batch is flushed,
        // and by then the pixels of that first upload may be ready.
        const Ref<host::Texture2D> own = As<host::Texture2D>(image_);
        // A texture that is not a `Texture2D` counts as having unknown alpha values and is
        // prepared at once.
        if (alphaType_ == ALPHATYPE_UNKNOWN && alpha_ >= ALPHA_OPAQUE && !(own && own->KnowsAlphaValues())) {
            image_->Prepare();
        } else {
            image_->DecodeAhead();
        }
    }
    // Asked after the preparation, so that the type can come from the alpha values found while
    // decoding.
    return GetAlphaType();
}

// Lets a caller that already holds the texels spare a second read. The image's own texture is
// preferred, and the texels serve an image that has none or lies in an atlas.
int Image::GetAlphaType(std::span<const Color32> texels) {
    if (alphaType_ == ALPHATYPE_UNKNOWN) {
        const Ref<host::Texture2D> own = IsInAtlas() ? nullptr : GetTexture2D();
        if (own) {
            alphaType_ = AlphaTypeOf(own->GetAlphaValues());
        } else if (!texels.empty()) {
            alphaType_ = MeasureAlphaType(texels);
        }
    }
    // Goes through the general method, so that `alpha_` still overrides the measured type, and a
    // type still unknown after empty texels is handled there.
    return GetAlphaType();
}

int Image::MeasureAlphaType(std::span<const Color32> texels) {
    return AlphaTypeOf(host::MeasureAlpha(texels));
}

// Bit n of the set tells that the alpha value n occurs. The values 0 and 255 give the alpha test
// type, 128 and 255 the mixed one, 128 with or without 0 the transparent one. A set with 255
// alone, or with nothing in it, is opaque.
int Image::AlphaTypeOf(const std::bitset<256>& alphaValues) {
    bool transparent = false;
    bool translucent = false;
    for (int alpha = 0; alpha < ALPHA_OPAQUE; ++alpha) {
        // Values 0 to 2 count as transparent and 3 to 254 as translucent; the loop stops before
        // 255, which is looked up separately.
        transparent |= alphaValues[alpha] && alpha < ALPHA_VISIBLE_MIN;
        translucent |= alphaValues[alpha] && alpha >= ALPHA_VISIBLE_MIN;
    }
    const bool opaque = alphaValues[ALPHA_OPAQUE];
    // Partial alpha is tested first because it outweighs full transparency: an alpha test would
    // draw such pixels either fully or not at all.
    if (translucent) {
        return opaque ? ALPHATYPE_OPATRANS : ALPHATYPE_TRANSPARENT;
    }
    return transparent ? ALPHATYPE_ALPHATEST : ALPHATYPE_OPAQUE;
}

}  // namespace quorvel
