// Image: the handle on one texture, with lazy loading, expiry, pixel access and the tasks queued on it.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/base/color.h"
#include "framework/render/optimize_map.h"
#include "host/texture.h"
#include "runtime/runtime.h"

namespace quorvel {

class Balloon;
class Font;
class Graphics;
class InputStream;
class Offscreen;
class ResourceManager;
class SurfaceBase;
class TouchComponent;
struct AtlasRegion;

/// A picture. One that has a source (kept bytes, a file or a package entry) makes its texture when first needed, may
/// give it back when it has not been drawn for a while, and makes it again. A disposed image draws nothing.
/// Pixels live in memory until they are drawn, so any thread that holds the world lock may use an image.
/// The optimisation maps are fields of the `OptimizeMap` base, which no caller takes an image as.
class Image : public Object, public OptimizeMap {
public:
    enum class Format { Default = -1, ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
    enum class Filter { Default = -1, Point = 0, Bilinear = 1, Trilinear = 2 };
    enum class Result { Success, Failure, Over };

    static constexpr Format DEFAULT_FORMAT = Format::ARGB32;
    static constexpr Filter DEFAULT_FILTER = Filter::Point;

    static constexpr int ALPHATYPE_UNKNOWN = -1;
    static constexpr int ALPHATYPE_OPAQUE = 0;
    static constexpr int ALPHATYPE_ALPHATEST = 1;    ///< Every pixel is fully transparent or fully opaque.
    static constexpr int ALPHATYPE_TRANSPARENT = 2;  ///< No pixel is opaque.
    static constexpr int ALPHATYPE_OPATRANS = 3;     ///< Opaque and translucent pixels.

    static constexpr int NO_ATLAS = -1;
    static constexpr int NO_RECORD = -1;
    /// As a validity: `sourceImageValidateFrames_`.
    static constexpr int DEFAULT_VALIDITY = -1;

    /// A text drawn into an off-screen image. It is shown as a label over the image whenever that is drawn.
    struct TextRenderTask {
        String Text;
        float X = 0;
        float Y = 0;
        int Anchor = 0;
        int Color = 0;
        Ref<quorvel::Font> Font;  ///< The task's own copy, already fitted to the drawing transform.
    };

    /// The same for a speech balloon.
    struct BalloonRenderTask {
        /// Keeps a copy of the balloon.
        BalloonRenderTask(const quorvel::Balloon& balloon, float x, float y, quorvel::Offscreen* offscreen);

        Ref<quorvel::Balloon> Balloon;
        float X = 0;
        float Y = 0;
        Weak<quorvel::Offscreen> Offscreen;
    };

    /// A touch area that is registered wherever the image is drawn.
    struct TouchTask {
        /// Scales the component's rectangle, in place, by the surface's scale.
        TouchTask(const Ref<SurfaceBase>& surface, Ref<TouchComponent> component);

        Weak<SurfaceBase> Surface;
        Ref<TouchComponent> Component;
    };

    using CreateAsyncMethod = std::function<Ref<Image>()>;

    // Construction. An image with a file reports 240 x 240 until it is loaded.

    Image();
    explicit Image(Ref<host::Texture> texture);
    /// Keeps the encoded bytes; the size comes from their header.
    Image(Bytes src, Format format, Filter filter);
    /// A file of the resource medium.
    Image(const String& file, Format format, Filter filter);
    Image(const String& file, const String& paletteFile, Format format, Filter filter);
    /// An entry of the archive in a record store.
    Image(int rsId, int rcId, const String& file, const String& paletteFile, Format format, Filter filter);
    /// Opaque pixels, top row first; the default format is RGB24.
    Image(const Array<int>& rgb, int width, int height, Format format, Filter filter);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() override;
    /// From here until `Dispose` the image holds itself, so that it stays in `All` whoever else lets it go.
    void OnMade() { held_ = Self(this); }

    // The format and filter of `CreateImage` and `Load` default to `Default` (-1), as every caller passes them: a
    // C++ spelling of those calls, not forms of their own.

    /// A blank image that never expires until told to; the default format is RGB24.
    static Ref<Image> CreateImage(int width, int height, Format format = Format::Default,
                                  Filter filter = Filter::Default);
    /// Decodes now and keeps no source. Data that cannot be decoded throws.
    static Ref<Image> Load(const Bytes& data, Format format = Format::Default, Filter filter = Filter::Default);
    static Ref<Image> Load(InputStream& stream, Format format = Format::Default, Filter filter = Filter::Default);
    static Ref<Image> Load(const String& path, Format format = Format::Default, Filter filter = Filter::Default);
    /// An empty image that takes over the one made by `method`, in a later frame that has time for it.
    static Ref<Image> CreateAsyncImage(CreateAsyncMethod method);

    /// Every image that is not disposed, the oldest first.
    static std::vector<Ref<Image>> All();

    // Queries and settings.

    int Width() const { return width_; }
    int Height() const { return height_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetAlpha() const { return alpha_; }
    int GetTransparentColor() const { return transparentColor_; }
    bool IsDisposed() const { return isDisposed_; }
    int ImageAtlasId() const { return imageAtlasId_; }
    const String& GetName() const { return name_; }
    void SetName(const String& name) { name_ = name; }
    /// The name, after the package's folder name and "/" when it has one.
    String GetFullName() const;
    String ToString() const override;
    /// The size at which drawing lays the picture out; 0 is the pixel size.
    void SetStandardResolution(int width, int height);

    const Ref<host::Texture>& GetImage() const { return image_; }
    /// Null without a texture; throws for a render target.
    Ref<host::Texture2D> GetTexture2D() const;
    /// A new context that draws into this image; null without a texture.
    Ref<Graphics> GetGraphics();

    /// One of the `ALPHATYPE_` values, measured on first need.
    int GetAlphaType();
    /// The same for a caller that has just read or copied all of the image's own pixels, when it is not known yet: a
    /// texture of its own measured them as it decoded them, and only `texels` read from elsewhere (as `ReadTexels`
    /// gives them) are measured here. So they are neither decoded nor measured twice.
    /// Internal: for the framework's own pixel copies.
    int GetAlphaType(std::span<const host::Color32> texels);
    /// The same for an image about to be drawn: its texture is made first, where the draw would make it, so that the
    /// pixels are decoded once for both.
    /// Internal: for image drawing.
    int GetAlphaTypeToDraw();
    void SetAlphaType(int alphaType) { alphaType_ = alphaType; }

    /// Moves the pixels into runtime atlas `id`, or back out of it with `NO_ATLAS`.
    Result SetImageAtlasId(int id);
    /// True while the pixels live in a runtime atlas, at `atlasRegion_`. Internal: for drawing and the atlases.
    bool IsInAtlas() const;

    // Life cycle.

    /// Makes the texture from the source, unless it exists.
    void Use();
    /// What drawing calls: `Use` for an image that cannot be drawn yet. It never throws.
    void CheckUse();
    /// Gives back a texture that can be made again, or that of a blank image.
    void Unuse();
    /// Drops the texture, and nothing else. An engine texture is destroyed, a render target's GPU memory first, when
    /// its last holder lets it go, so dropping it is the destroy: a texture of this image's own goes at once, while the
    /// one that an image served from a prepared atlas borrows lives on in the atlas.
    void Release() { image_ = nullptr; }
    void Dispose();

    /// Lets the image expire after `validateFrames` draw passes without use, or locks it. An image without a source is
    /// disposed when it expires. `validateFrames` defaults to -1, the static default, as callers pass it.
    void SetExpiration(bool yes, int validateFrames = DEFAULT_VALIDITY);
    bool IsExpiration() const { return !lockExpiration_; }
    /// The expiry pass, run once per draw pass.
    static void UnuseExpirationImages();
    static void SetSourceImageMaxCount(int count) { sourceImageMaxCount_ = count; }
    static void SetSourceImageMaxPixels(int pixels) { sourceImageMaxPixels_ = pixels; }
    static void SetSourceImageValidateFrames(int frames) { sourceImageValidateFrames_ = frames; }

    /// Hooks for a device that is short of memory; there is nothing for them to free here.
    static void SetCopeOutOfMemoryEnable(bool /*enable*/) {}
    static void CopeOutOfMemory(int /*tryCount*/, const std::exception& /*error*/) {}
    static void DisposeBrightnessImages() {}

    // Encoded data.

    /// "gif", "png", "jpg" or null.
    static String GetFileFormat(const Bytes& data);
    // The header queries and the map look-ups below return values in place of the shared result arrays
    // `getAreaSize_result` (`GetAreaSize`) and `getPaletteInfo_result` (`GetPaletteInfo`).

    /// Width and height from the header; 0, 0 for data of an unknown kind. A damaged header throws.
    static std::array<int, 2> GetAreaSize(const Bytes& data);
    /// What the kind of data tells of the alpha type.
    static int GetAlphaType(const Bytes& data);
    static Ref<host::Texture2D> DecodeByteArray(const Bytes& data, Format format, Filter filter);
    /// Offset and colour count of a GIF's colour table.
    static std::optional<std::array<int, 2>> GetPaletteInfo(const Bytes& data);
    /// Lays a palette of RGB triples over a GIF's colour table, in place.
    static Bytes OverwritePaletteData(const Bytes& image, const Bytes& palette);
    static Bytes OverwritePaletteData(const Bytes& image, const Bytes& palette, int imageOffset, int paletteOffset,
                                      int colors);

    // Reading pixels, from the atlas when the image is in one. y counts from the top and arrays hold the top row first,
    // from `off` on; a null array is made. Without a texture a pixel is white and an array comes back as it was.
    // `pixels` and `off` default to null and 0, and a write's `off` to 0: C++ spellings of calls that pass them.

    ColorF GetPixel(int x, int y) const;
    ColorF GetPixelBilinear(float x, float y) const;
    int GetARGBPixel(int x, int y) const;
    int GetRGBPixel(int x, int y) const;
    int GetARGBPixelBilinear(float x, float y) const;
    int GetRGBPixelBilinear(float x, float y) const;
    Array<ColorF> GetPixels(int x, int y, int width, int height, Array<ColorF> pixels = nullptr, int off = 0) const;
    Array<int> GetARGBPixels(int x, int y, int width, int height, Array<int> pixels = nullptr, int off = 0) const;
    Array<int> GetRGBPixels(int x, int y, int width, int height, Array<int> pixels = nullptr, int off = 0) const;
    /// The region with its bottom row first.
    Array<ColorF> GetNativePixels(int x, int y, int width, int height) const;
    /// The same in the texture's own bytes; empty without a texture. Internal: the framework's own copies use it.
    host::PixelVector ReadTexels(int x, int y, int width, int height) const;

    // Writing pixels: always to the image's own texture, and not at all without one.

    void SetPixel(int x, int y, const ColorF& color);
    void SetARGBPixel(int x, int y, int color);
    void SetRGBPixel(int x, int y, int color);
    void SetPixels(int x, int y, int width, int height, const Array<ColorF>& pixels, int off = 0);
    void SetARGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off = 0);
    void SetRGBPixels(int x, int y, int width, int height, const Array<int>& pixels, int off = 0);
    /// The region from its bottom row first.
    void SetNativePixels(int x, int y, int width, int height, const Array<ColorF>& pixels);
    /// Internal, as `ReadTexels`: the region in the texture's own bytes, from its bottom row first.
    void WriteTexels(int x, int y, int width, int height, std::span<const host::Color32> texels);
    /// All of a picture's pixels, as `ReadTexels` would give them: pixels that it has given up are decoded straight
    /// into this image's texture, and measured on the way.
    void WriteTexels(int x, int y, const host::Texture2D& source);
    /// The renderer uploads changed rows when it next draws them, which leaves nothing to do here.
    void Apply() {}
    void Clear(int color);
    void Clear(int x, int y, int width, int height, int color);
    void EraseColor(int color) { Clear(color); }
    void EraseColor(int r, int g, int b, int a) { Clear(Color(r, g, b, a)); }

    /// Gives every pixel this opacity, 0 to 255.
    void SetAlpha(int alpha);
    void SetTransparentColor(int rgb) { transparentColor_ = rgb; }
    /// Makes the pixels of the transparent colour transparent, or all pixels opaque.
    void SetTransparentEnabled(bool enabled);

    // Size and sampling. An image in an atlas cannot be resized.

    /// In percent.
    void Resize(float scaleRatio);
    void Resize(int width, int height);
    void Resize(int width, int height, int srcX, int srcY, int srcWidth, int srcHeight);
    void SetFilterMode(Filter filter);
    void SetWrapMode(bool repeat);

    /// Scales a texture in place, with its rows spread over all processors.
    static void Resize(host::Texture2D& texture, int newWidth, int newHeight, Filter filter);
    /// Joins its workers in place of counting them in a shared `finishCount` under a `mutex`, and keeps its arrays and
    /// steps in one local run in place of static `texColors`, `newColors`, `w`, `w2`, `ratioX` and `ratioY`. Each
    /// worker is handed its first and end rows, in place of a `ThreadData`.
    static void ThreadedScale(host::Texture2D& texture, int newWidth, int newHeight, bool useBilinear);
    static ColorF ColorLerpUnclamped(const ColorF& c1, const ColorF& c2, float value);

    // Formats.

    static bool IsAlphaFormat(Format format) { return format != Format::RGB24 && format != Format::RGB565; }
    /// The engine's numbers of the formats of a render target.
    enum class RenderTextureFormat { ARGB32 = 0, RGB565 = 4, ARGB4444 = 5 };
    /// The format of a render target that stands for `format`.
    static RenderTextureFormat GetRenderTextureFormat(Format format);
    static host::TextureFormat ToTextureFormat(RenderTextureFormat format);
    static host::TextureFormat ToTextureFormat(Format format, Format byDefault = DEFAULT_FORMAT);
    static host::TextureFilter ToTextureFilter(Filter filter);
    /// The smallest power of two that is at least `value`; 1 and less come back unchanged.
    static int GetPowerOf2Value(int value);

    // Render tasks.

    void AddTextRenderTask(TextRenderTask task) { textRenderTasks_.push_back(std::move(task)); }
    void AddBalloonRenderTask(BalloonRenderTask task) { balloonRenderTasks_.push_back(std::move(task)); }
    void AddTouchTask(TouchTask task) { touchTasks_.push_back(std::move(task)); }

    /// The images that expiry watches, and the pixels of the textures made for them.
    static inline std::vector<Ref<Image>> sourceImageList_;
    static inline int sourceImagePixels_ = 0;
    /// Limits on that list, and the default validity in draw passes; 0 is none.
    static inline int sourceImageMaxCount_ = 0;
    static inline int sourceImageMaxPixels_ = 0;
    static inline int sourceImageValidateFrames_ = 0;
    /// Milliseconds that `CreateAsyncImage` took of this frame; the application resets it.
    static inline int64_t asyncImageTime_ = 0;

    Ref<host::Texture> image_;
    /// Weak: the package holds its images, which must not keep it alive in turn.
    Weak<ResourceManager> Resource;
    String name_ = "";
    int width_ = 0;
    int height_ = 0;
    /// Internal: the format that the pixels stand for, which off-screen targets read.
    Format format_ = Format::Default;
    Format requestFormat_ = Format::Default;
    Filter requestFilter_ = Filter::Point;

    Bytes src_;
    Bytes optSrc_;
    String file_;
    String paletteFile_;
    int rsId_ = NO_RECORD;  ///< With `rcId_`: the archive that holds `file_`.
    int rcId_ = NO_RECORD;
    bool useBin_ = false;  ///< The package keeps the encoded bytes in memory.

    bool lockExpiration_ = false;
    int localSourceImageValidateFrames_ = DEFAULT_VALIDITY;
    int checkCount_ = 0;  ///< The draw pass of the last use.
    bool isDisposed_ = false;
    bool isCreateImage_ = false;
    bool isForceExpiration_ = false;

    int standardWidth_ = 0;
    int standardHeight_ = 0;
    int transparentColor_ = 0;  ///< The `TransparentColor` property, through `GetTransparentColor` and its setter.
    int alpha_ = 255;
    int alphaType_ = ALPHATYPE_UNKNOWN;
    int renderQueue_ = 0;  ///< Added to the context's render queue.
    /// The atlas manager is a singleton that the image asks for where it needs it, so no `atlasMan_` keeps it.
    int imageAtlasId_ = NO_ATLAS;
    Ref<AtlasRegion> atlasRegion_;

    // The pending render tasks; each list's size is its count (`textRenderTasksNum_`, `balloonRenderTasksNum_`,
    // `touchTasksNum_`).
    std::vector<TextRenderTask> textRenderTasks_;
    std::vector<BalloonRenderTask> balloonRenderTasks_;
    std::vector<TouchTask> touchTasks_;
    bool IsRenderBalloon = true;

private:
    struct SourceData;
    struct PixelSource;

    bool HasSource() const { return src_ || !file_.IsNull(); }
    SourceData ReadSource() const;
    void SetTexture(Ref<host::Texture> texture);
    PixelSource GetPixelSource() const;
    static int MeasureAlphaType(std::span<const host::Color32> texels);
    static int AlphaTypeOf(const std::bitset<256>& alphaValues);
    void TakeOver(Image& made);
    void ReleaseTouchTasks();

    void Watch();
    void Unwatch();
    void CountPixels(int pixels);
    /// Adds to the drawing statistics' area of made textures.
    static void CountArea(int pixels);
    void Expire();
    static void EnforceLimits(const Image& loaded);

    void Unlink();

    /// The list behind `All` runs through the images themselves, each kept alive by `held_` until it is disposed. It
    /// has no lock of its own: every thread that constructs or disposes an image holds the world lock, which serialises
    /// the changes.
    static inline Image* newest_ = nullptr;
    Ref<Image> held_;
    Image* older_ = nullptr;
    Image* newer_ = nullptr;
    int countedPixels_ = 0;  ///< This image's share of `sourceImagePixels_`.
};

}  // namespace quorvel
