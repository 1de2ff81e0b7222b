#include "host/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/decode_ahead.h"
#include "host/gl/context.h"
#include "host/image_codec.h"
#include "host/pass_record.h"
#include "host/png_rows.h"
#include "host/script_probe.h"
#include "runtime/thread.h"

namespace host {

using namespace quorvel;

namespace {

constexpr uint8_t OPAQUE_ALPHA = 255;
constexpr uint8_t JPEG_FIRST_BYTE = 0xFF;

/// Taken under the world lock, as every change of a texture is.
uint64_t lastStamp = 0;

uint64_t NewStamp() {
    return ++lastStamp;
}

void CheckSize(int width, int height) {
    if (width < 0 || height < 0 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE) {
        throw ArgumentOutOfRangeException(Concat("A texture cannot be ", width, " x ", height, " pixels."));
    }
}

size_t AreaOf(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

Color32 AsStored(Color32 color, TextureFormat format) {
    if (!HasAlpha(format)) color.a = OPAQUE_ALPHA;
    return color;
}

/// The pixels of a new texture: transparent black, for a format with alpha, is all zero bytes.
PixelVector BlankPixels(int width, int height, TextureFormat format) {
    if (HasAlpha(format)) return PixelVector(AreaOf(width, height));
    return PixelVector(AreaOf(width, height), AsStored({}, format));
}

int Wrap(int coordinate, int size, bool repeat) {
    return repeat ? (coordinate % size + size) % size : std::clamp(coordinate, 0, size - 1);
}

Color Mix(const Color& from, const Color& to, float share) {
    return {std::lerp(from.r, to.r, share), std::lerp(from.g, to.g, share), std::lerp(from.b, to.b, share),
            std::lerp(from.a, to.a, share)};
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, TextureFilter filter)
    : width_(width), height_(height), format_(format), filter_(filter), stamp_(NewStamp()) {
    CheckSize(width, height);
}

Texture::~Texture() {
    if (IsResident()) gl::Retire(gl::ObjectKind::Texture, handle_);
}

void Texture::SetFilter(TextureFilter filter) {
    if (filter == filter_) return;
    Touch();
    samplingChanged_ = true;
    filter_ = filter;
}

void Texture::SetRepeat(bool repeat) {
    if (repeat == repeat_) return;
    Touch();
    samplingChanged_ = true;
    repeat_ = repeat;
}

void Texture::Touch() {
    NoteChange(*this);
    stamp_ = NewStamp();
}

bool Texture::IsResident() const {
    return context_ != 0 && context_ == gl::CurrentContext();
}

void Texture::Reshape(int width, int height, TextureFormat format) {
    CheckSize(width, height);
    Touch();
    if (IsResident()) gl::Retire(gl::ObjectKind::Texture, handle_);
    context_ = 0;
    width_ = width;
    height_ = height;
    format_ = format;
}

void Texture::Bind() {
    const bool fresh = !IsResident();
    if (fresh) {
        gl::DeleteRetired();
        glGenTextures(1, &handle_);
        context_ = gl::CurrentContext();
    }
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (fresh || samplingChanged_) {
        const GLint filter = filter_ == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        samplingChanged_ = false;
    }
    Upload(fresh);
}

void Texture::Prepare() {
    if (!IsResident() && gl::IsReady() && ui::IsUiThread()) Bind();
}

Texture2D::Texture2D(int width, int height, TextureFormat format, TextureFilter filter)
    : Texture(width, height, format, filter), pixels_(BlankPixels(width, height, format)) {}

Texture2D::~Texture2D() {
    // A draw that waits to be carried out may still sample it.
    NoteGoing(*this);
    DropAhead();
}

Color32 Texture2D::GetPixel(int x, int y) const {
    const PixelVector& pixels = Pixels();
    if (pixels.empty()) return {};
    return pixels[AreaOf(GetWidth(), Wrap(y, GetHeight(), IsRepeat())) + Wrap(x, GetWidth(), IsRepeat())];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    const float x = u * static_cast<float>(GetWidth());
    const float y = v * static_cast<float>(GetHeight());
    const int column = ToInt(std::floor(x));
    const int row = ToInt(std::floor(y));
    const auto sampleRow = [&](int sampled) {
        return Mix(ToColor(GetPixel(column, sampled)), ToColor(GetPixel(column + 1, sampled)), x - std::floor(x));
    };
    return Mix(sampleRow(row), sampleRow(row + 1), y - std::floor(y));
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
    PixelsToChange()[AreaOf(GetWidth(), y) + x] = AsStored(color, GetFormat());
    MarkRowsChanged(y, 1);
}

PixelVector Texture2D::GetPixels(PixelRect region) const {
    CheckRegion(region);
    // A region is read once (to measure transparency, to pack an atlas, to make a grey copy): pixels that were only in
    // video memory and in the image data are decoded for the read and given up again. The copy is made only after the
    // decoding, and a read of the whole picture takes the decoded pixels themselves, so that a large picture is never
    // held three times over.
    const bool givenUp = pixelsGivenUp_;
    const Finally giveUpAgain([&] {
        if (givenUp) GiveUpPixels();
    });
    PixelVector& pixels = Pixels();
    if (givenUp && region == PixelRect{0, 0, GetWidth(), GetHeight()}) return std::move(pixels);
    PixelVector result(AreaOf(region.width, region.height));
    for (int row = 0; row < region.height; row++) {
        std::copy_n(pixels.data() + AreaOf(GetWidth(), region.y + row) + region.x, region.width,
                    result.data() + AreaOf(region.width, row));
    }
    return result;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    SetPixels({0, 0, GetWidth(), GetHeight()}, pixels);
}

void Texture2D::SetPixels(PixelRect region, std::span<const Color32> pixels) {
    CheckRegion(region);
    if (pixels.size() < AreaOf(region.width, region.height)) {
        throw ArgumentException("There are fewer pixels than the region holds.");
    }
    const bool opaque = !HasAlpha(GetFormat());
    PixelVector& stored = PixelsToChange();
    for (int row = 0; row < region.height; row++) {
        Color32* target = stored.data() + AreaOf(GetWidth(), region.y + row) + region.x;
        std::copy_n(pixels.data() + AreaOf(region.width, row), region.width, target);
        for (int column = 0; opaque && column < region.width; column++) {
            target[column].a = OPAQUE_ALPHA;
        }
    }
    MarkRowsChanged(region.y, region.height);
}

void Texture2D::SetPixels(PixelRect region, const Texture2D& source) {
    CheckRegion(region);
    if (region.width != source.GetWidth() || region.height != source.GetHeight()) {
        throw ArgumentException("The region is not of the picture's size.");
    }
    if (source.pixelsGivenUp_ && &source != this && png::IsPlainRgba(source.source_)) {
        PixelVector& stored = PixelsToChange();
        std::bitset<256> alphaValues;
        // The file's rows come top first, and rows here count from the bottom. The data passed `CheckImage`.
        const ptrdiff_t pitch = GetWidth();
        const png::RowTarget target{.first = stored.data() + (region.y + region.height - 1) * pitch + region.x,
                                    .stride = -pitch,
                                    .alphaValues = source.alphaValues_ ? nullptr : &alphaValues};
        if (png::ReadRows(source.source_, region.width, region.height, true, target)) {
            if (!source.alphaValues_) source.alphaValues_ = alphaValues;
            for (int row = 0; !HasAlpha(GetFormat()) && row < region.height; row++) {
                Color32* first = stored.data() + AreaOf(GetWidth(), region.y + row) + region.x;
                std::for_each(first, first + region.width, [](Color32& pixel) { pixel.a = OPAQUE_ALPHA; });
            }
            MarkRowsChanged(region.y, region.height);
            return;
        }
        // Data that does not decode: the pixels that the picture shows instead go in over what was decoded.
    }
    SetPixels(region, source.GetPixels({0, 0, source.GetWidth(), source.GetHeight()}));
}

void Texture2D::Resize(int width, int height) {
    DropAhead();
    Reshape(width, height, GetFormat());
    pixels_.assign(AreaOf(width, height), AsStored({}, GetFormat()));
    source_.clear();
    pixelsGivenUp_ = false;
    alphaValues_.reset();
}

bool Texture2D::LoadImage(std::span<const uint8_t> data) {
    // Many pictures are loaded long before they are drawn or read, if ever, so until then only the data is kept, and
    // it is only checked.
    const std::optional<PictureSize> size = CheckImage(data);
    if (!size) return false;
    DropAhead();
    Reshape(size->width, size->height, data[0] == JPEG_FIRST_BYTE ? TextureFormat::RGB24 : TextureFormat::ARGB32);
    PixelVector().swap(pixels_);
    source_.assign(data.begin(), data.end());
    pixelsGivenUp_ = true;
    alphaValues_ = size->alphaValues;
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPng() const {
    return EncodePng(Bitmap{GetWidth(), GetHeight(), Pixels()}.Flipped());
}

void Texture2D::Upload(bool fresh) {
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GetWidth(), GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     Pixels().data());
        // OpenGL keeps its own copy, which a software renderer holds in this process's memory too.
        if (!source_.empty()) GiveUpPixels();
    } else if (endChangedRow_ > firstChangedRow_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstChangedRow_, GetWidth(), endChangedRow_ - firstChangedRow_, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels_.data() + AreaOf(GetWidth(), firstChangedRow_));
    }
    firstChangedRow_ = 0;
    endChangedRow_ = 0;
}

PixelVector& Texture2D::Pixels() const {
    if (pixelsGivenUp_) {
        // The data passed `CheckImage` when it was loaded.
        std::optional<CheckedPicture> decoded =
            ahead_ ? ahead::Take(*std::exchange(ahead_, nullptr))
                   : DecodeCheckedImage(source_, RowOrder::BottomFirst, alphaValues_.has_value());
        if (decoded && decoded->bitmap.width == GetWidth() && decoded->bitmap.height == GetHeight()) {
            pixels_ = std::move(decoded->bitmap.pixels);
            if (!alphaValues_) alphaValues_ = decoded->alphaValues;
        } else {
            // Data can pass the check of its structure and still not decode. It then shows nothing, as a picture that
            // failed to load would.
            pixels_.assign(AreaOf(GetWidth(), GetHeight()), AsStored({}, GetFormat()));
            std::vector<uint8_t>().swap(source_);
            alphaValues_.reset();  // Those that the data carried are not those of the pixels shown instead.
            probe::ReportMissingPicture("a picture whose data does not decode");
        }
        pixelsGivenUp_ = false;
    }
    return pixels_;
}

void Texture2D::DecodeAhead() const {
    if (!pixelsGivenUp_ || ahead_ || IsResident() || !gl::IsReady() || !ui::IsUiThread()) return;
    // Other kinds go through SDL_image, which is left to the UI thread.
    if (!png::IsPlainRgba(source_)) return;
    ahead_ = ahead::Start(source_, alphaValues_.has_value());
}

void Texture2D::DropAhead() const {
    if (ahead_) ahead::Drop(*std::exchange(ahead_, nullptr));
}

void Texture2D::GiveUpPixels() const {
    PixelVector().swap(pixels_);
    pixelsGivenUp_ = true;
}

PixelVector& Texture2D::PixelsToChange() {
    Touch();
    PixelVector& pixels = Pixels();
    std::vector<uint8_t>().swap(source_);
    alphaValues_.reset();
    return pixels;
}

std::bitset<256> Texture2D::GetAlphaValues() const {
    // Pixels that were given up need not all be held for the measure, which the data of most pictures allows. Data
    // that does not decode is left to the decoding below, which stands in the pixels that it shows instead.
    if (!alphaValues_ && pixelsGivenUp_) alphaValues_ = MeasureCheckedImageAlpha(source_);
    if (!alphaValues_) {
        // Otherwise they are decoded for the measure and given up again, as for a region read.
        const bool givenUp = pixelsGivenUp_;
        const Finally giveUpAgain([&] {
            if (givenUp) GiveUpPixels();
        });
        const PixelVector& pixels = Pixels();
        if (!alphaValues_) alphaValues_ = MeasureAlpha(pixels);
    }
    return *alphaValues_;
}

void Texture2D::MarkRowsChanged(int first, int count) {
    firstChangedRow_ = endChangedRow_ > firstChangedRow_ ? std::min(firstChangedRow_, first) : first;
    endChangedRow_ = std::max(endChangedRow_, first + count);
}

void Texture2D::CheckRegion(PixelRect region) const {
    CheckRange(region.x, region.width, GetWidth());
    CheckRange(region.y, region.height, GetHeight());
}

RenderTarget::RenderTarget(int width, int height, TextureFormat format, TextureFilter filter)
    : Texture(std::max(width, 1), std::max(height, 1), format, filter) {}

void RenderTarget::MarkCleared(int buffers, const Color& color, int stencil) {
    writtenBuffers_ &= ~buffers;
    pendingClears_ &= ~buffers;
    if ((buffers & STATE_CLEAR_COLOR) != 0) clearedColor_ = color;
    if ((buffers & STATE_CLEAR_STENCIL) != 0) clearedStencil_ = stencil;
}

RenderTarget::~RenderTarget() {
    NoteGoing(*this);
    if (!IsResident()) return;
    gl::Retire(gl::ObjectKind::Framebuffer, framebuffer_);
    gl::Retire(gl::ObjectKind::Renderbuffer, depthStencil_);
}

std::vector<Color32> RenderTarget::ReadPixels(PixelRect region) {
    CheckSize(region.width, region.height);
    CatchUp();
    std::vector<Color32> pixels(AreaOf(region.width, region.height));
    if (gl::IsReady() && !pixels.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer());
        glReadPixels(region.x, region.y, region.width, region.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    if (!HasAlpha(GetFormat())) {
        for (Color32& pixel : pixels) {
            pixel.a = OPAQUE_ALPHA;
        }
    }
    return pixels;
}

bool RenderTarget::SetDrawnRegion(std::optional<PixelRect> region) {
    const PixelRect whole{0, 0, GetWidth(), GetHeight()};
    if (region == whole) region.reset();
    if (region == drawnRegion_) return false;
    const PixelRect from = drawnRegion_.value_or(whole);
    const PixelRect to = region.value_or(whole);
    const bool grew = to.x < from.x || to.y < from.y || to.x + to.width > from.x + from.width ||
                      to.y + to.height > from.y + from.height;
    // Draws that wait were asked for within the region as it was. A pass that repeats the last one into another region
    // does not leave the same picture.
    CatchUp();
    Touch();
    drawnRegion_ = region;
    return grew;
}

unsigned RenderTarget::GetFramebuffer() {
    if (!IsResident()) Bind();
    return framebuffer_;
}

void RenderTarget::Upload(bool fresh) {
    if (!fresh) return;
    Touch();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GetWidth(), GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, HasAlpha(GetFormat()) ? GL_ALPHA : GL_ONE);

    // Scenes are ordered by depth alone, in steps too fine for a buffer of 24 bits.
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH32F_STENCIL8, GetWidth(), GetHeight());

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GetHandle(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    gl::ClearBound(STATE_CLEAR, COLOR_CLEAR);
    MarkCleared(STATE_CLEAR);
}

}  // namespace host
