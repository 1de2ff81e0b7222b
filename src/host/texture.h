// Textures: pictures kept in memory, and render targets. As in OpenGL, row 0 is the bottom row.
#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/draw_types.h"
#include "host/pixel_vector.h"
#include "host/state_bits.h"
#include "runtime/runtime.h"

namespace host {

namespace ahead {
struct Decoding;
}

/// Every format is stored as RGBA8; RGB24 and RGB565 always read as opaque.
enum class TextureFormat { ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
enum class TextureFilter { Point = 0, Bilinear = 1, Trilinear = 2 };

constexpr bool HasAlpha(TextureFormat format) {
    return format != TextureFormat::RGB24 && format != TextureFormat::RGB565;
}

/// What a draw call can sample. Video memory is taken at the first draw and given back after the last owner is gone,
/// so a texture may be made, changed and dropped on any thread that holds the world lock.
class Texture : public quorvel::Object {
public:
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    TextureFormat GetFormat() const { return format_; }
    TextureFilter GetFilter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    /// Coordinates outside 0..1 repeat the picture; by default they are clamped.
    bool IsRepeat() const { return repeat_; }
    void SetRepeat(bool repeat);

    /// For the renderer: brings the video copy up to date and binds it.
    void Bind();
    /// Makes the video copy now, as the first draw would, when that draw can come: on the UI thread, with a context.
    void Prepare();
    /// True when the video copy belongs to the present context.
    bool IsResident() const;
    /// Tells that the picture is about to be drawn, so that what its first upload needs may be made ready beforehand.
    virtual void DecodeAhead() const {}

    /// Tells the pictures that the texture has held apart: a draw that sampled it under the same stamp sampled the same
    /// picture, and no two textures share a stamp.
    uint64_t GetStamp() const { return stamp_; }
    /// Notes that the picture is about to change, before it does.
    void Touch();

protected:
    /// Throws for a side below 0 or above MAX_TEXTURE_SIDE.
    Texture(int width, int height, TextureFormat format, TextureFilter filter);

    /// Called with the texture bound; `fresh` says that it has no storage yet.
    virtual void Upload(bool fresh) = 0;
    void Reshape(int width, int height, TextureFormat format);
    unsigned GetHandle() const { return handle_; }

private:
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_;
    TextureFilter filter_;
    bool repeat_ = false;
    bool samplingChanged_ = true;
    unsigned handle_ = 0;
    int context_ = 0;
    uint64_t stamp_;
};

inline constexpr int MAX_TEXTURE_SIDE = 16384;

/// A picture whose pixels are kept in memory, transparent (or black) at first. Changes show at the next draw: there is
/// no upload step to call. A picture loaded from image data, and not changed since, keeps only that data until its
/// pixels are asked for, gives them up again once they are in video memory, and decodes them anew when they are next
/// asked for.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32,
              TextureFilter filter = TextureFilter::Point);
    ~Texture2D() override;

    /// Outside the picture the coordinates are clamped or repeated.
    Color32 GetPixel(int x, int y) const;
    /// Samples as the bilinear filter does, but with u = x / width falling exactly on pixel x.
    Color GetPixelBilinear(float u, float v) const;
    /// Does nothing outside the picture.
    void SetPixel(int x, int y, Color32 color);

    std::span<const Color32> GetPixels() const { return Pixels(); }
    /// The region operations throw for a region that leaves the picture, or for too few pixels. Reading a region keeps
    /// no pixels that had been given up.
    PixelVector GetPixels(PixelRect region) const;
    void SetPixels(std::span<const Color32> pixels);
    void SetPixels(PixelRect region, std::span<const Color32> pixels);
    /// All of another picture's pixels into a region of its size. Pixels that it has given up are decoded straight
    /// into this picture's rows where its data allows, and it keeps their alpha values, measured on the way.
    void SetPixels(PixelRect region, const Texture2D& source);

    /// Changes the size and blanks the picture.
    void Resize(int width, int height);
    /// Takes size, content and format (RGB24 for JPEG, else ARGB32) from PNG, JPEG or GIF data. Data that fails
    /// `CheckImage` changes nothing and gives false; data that passes it and still does not decode makes a
    /// transparent picture when its pixels are first needed.
    bool LoadImage(std::span<const uint8_t> data);
    std::vector<uint8_t> EncodeToPng() const;
    /// The image data that the picture was loaded from, while it is unchanged; empty otherwise.
    std::span<const uint8_t> GetImageData() const { return source_; }
    /// Which alpha values the pixels hold: bit a is set when some pixel has alpha a. A PNG that carries them in its
    /// alpha chunk gives them at loading; otherwise they are measured when the pixels are decoded, which a picture
    /// that has given them up does for its first upload, and otherwise when asked.
    std::bitset<256> GetAlphaValues() const;
    /// True when `GetAlphaValues` needs no decoding.
    bool KnowsAlphaValues() const { return alphaValues_.has_value(); }
    /// Starts decoding pixels that were given up on a thread of its own, where a first upload will want them: on the UI
    /// thread, with a context. A picture whose data does not decode still fails when its pixels are asked for.
    void DecodeAhead() const override;

private:
    void Upload(bool fresh) override;
    void MarkRowsChanged(int first, int count);
    void CheckRegion(PixelRect region) const;
    /// The pixels, decoded again if they were given up.
    PixelVector& Pixels() const;
    /// Drops the pixels of an unchanged picture, which its image data can give again.
    void GiveUpPixels() const;
    /// The pixels, about to be changed: the image data no longer describes them.
    PixelVector& PixelsToChange();

    mutable PixelVector pixels_;
    /// The image data that `pixels_` were decoded from, while they are unchanged; empty otherwise.
    mutable std::vector<uint8_t> source_;
    /// Those of the present pixels, once measured.
    mutable std::optional<std::bitset<256>> alphaValues_;
    /// The pixels are only in video memory and in `source_`.
    mutable bool pixelsGivenUp_ = false;
    /// The decoding of `source_` under way on another thread, while the pixels are given up.
    mutable std::shared_ptr<ahead::Decoding> ahead_;
    /// Waits for a decoding under way and forgets it, before `source_` changes.
    void DropAhead() const;
    int firstChangedRow_ = 0;
    int endChangedRow_ = 0;
};

/// A texture that can be drawn into, with depth and stencil. It starts transparent and keeps its colour between frames.
class RenderTarget : public Texture {
public:
    RenderTarget(int width, int height, TextureFormat format = TextureFormat::ARGB32,
                 TextureFilter filter = TextureFilter::Point);
    ~RenderTarget() override;

    /// The pixels of a region (y from the bottom, bottom row first); what lies outside is transparent. UI thread only.
    std::vector<Color32> ReadPixels(PixelRect region);

    /// For the renderer: the framebuffer object, made on first use.
    unsigned GetFramebuffer();

    /// Confines draws to a region of the target (y from the top), for a target of which nothing beyond it is ever
    /// shown or sampled; none, or all of the target, lifts it. Clears still reach all of it: a software rasteriser
    /// clears a whole buffer for less than a region of it, which it fills as it would draw. Gives true when the region
    /// grew: the pixels that it gained hold nothing of the last picture.
    bool SetDrawnRegion(std::optional<PixelRect> region);
    const std::optional<PixelRect>& GetDrawnRegion() const { return drawnRegion_; }

    /// For the renderer: of the colour, depth and stencil buffers (STATE_CLEAR_ bits), those that may hold more than
    /// the values of their last clear, and of depth and stencil those whose clear waits for the next draw that uses
    /// them. A software rasteriser pays as much for clearing a buffer as for drawing over all of it, so clears that
    /// change nothing are left out.
    int GetWrittenBuffers() const { return writtenBuffers_; }
    void MarkWritten(int buffers) { writtenBuffers_ |= buffers; }
    void MarkCleared(int buffers, const Color& color = COLOR_CLEAR, int stencil = 0);
    int GetPendingClears() const { return pendingClears_; }
    void DeferClears(int buffers) { pendingClears_ |= buffers; }
    /// The values of the last clears. Depth is always cleared to the farthest.
    const Color& GetClearedColor() const { return clearedColor_; }
    int GetClearedStencil() const { return clearedStencil_; }

private:
    void Upload(bool fresh) override;

    unsigned framebuffer_ = 0;
    unsigned depthStencil_ = 0;
    std::optional<PixelRect> drawnRegion_;
    int writtenBuffers_ = STATE_CLEAR;
    int pendingClears_ = 0;
    Color clearedColor_ = COLOR_CLEAR;
    int clearedStencil_ = 0;
};

}  // namespace host
