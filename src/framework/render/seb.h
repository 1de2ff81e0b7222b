// Seb, the sprite animation: frames of stacked layers, and the ways to draw, anchor, tile and stretch them.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "framework/base/point.h"
#include "framework/base/rect.h"
#include "framework/render/depth_info.h"
#include "framework/render/sprite.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Image;
class InputStream;
class ResourceManager;
struct SebData;

/// Images that stand in for a package's own, by texture id.
using ImageMap = std::map<int, Ref<Image>>;

/// A sprite animation. Frame numbers of 10000 and more ask for frame (number mod 10000) mirrored left to right;
/// positions are those of the animation's origin; a layer of `ALL_LAYERS` draws every layer in ascending order.
class Seb : public Object, public SpriteConstants {
public:
    static constexpr int FLIP_FRAME = 10000;
    static constexpr int ALL_LAYERS = -1;
    /// As a width or height: the record's own size.
    static constexpr int OWN_SIZE = -1;
    /// As a default depth: `defaultDepth_`. As a depth to ignore: none.
    static constexpr int DEPTH_UNSET = std::numeric_limits<int>::max();
    /// As the depth of `RenderLayer`: the ground point's y.
    static constexpr float NO_DEPTH = std::numeric_limits<float>::quiet_NaN();

    /// How one piece fills a length.
    enum class WrapModes {
        Repeat,   ///< Tile.
        Magnify,  ///< Stretch a longer length, cut a shorter one.
        Scale,    ///< Scale the whole piece.
        Ratio,    ///< `Magnify`, with the length in percent of the piece.
        Clamp,    ///< Draw once and stretch the last column or row.
    };

    /// Computes a depth from a screen point.
    using DepthDelegate = std::function<float(float x, float y)>;

    /// Reads an animation file; damaged data throws.
    explicit Seb(InputStream& stream);
    explicit Seb(const Bytes& data);
    /// A second animation over the same data, with its own frame, mirroring, cache and depth runs.
    explicit Seb(const Ref<Seb>& seb);

    void _load(InputStream& stream);
    void _load(const Bytes& data);
    /// Leaves no layers and no frames; the name and the rectangles remain.
    void Dispose();

    // Settings.

    /// Mirrors the whole animation left to right (`u`) and top to bottom (`v`).
    void Reverse(bool u, bool v);
    bool IsFlipHorizontal() const { return (flip_ & FLIP_HORIZONTAL) != 0; }
    bool IsFlipVertical() const { return (flip_ & FLIP_VERTICAL) != 0; }
    /// The `Flip` property. While set, every image is drawn mirrored in its place: each record decoded from then on
    /// has its `SP_REVERS_U` inverted.
    void SetFlip(bool flip);
    bool GetFlip() const { return flipImages_; }
    /// Keeps the `size` most recently used records of each layer.
    void SetCacheSize(int size);
    void SetName(const String& name) { name_ = name; }
    const String& GetName() const { return name_; }
    String ToString() const override;
    /// Animations have no clip of their own: these three do nothing.
    void SetClip(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
    void ClearClip() {}
    Array<int> GetClip() const { return nullptr; }

    // The owning package.

    Ref<ResourceManager> GetManager() const;
    /// The package's images; null without a package.
    Array<Ref<Image>> img() const;
    /// The package's image for a texture id, custom images included; null without a package.
    Ref<Image> GetImage(int texId) const;
    /// Entry `texId` of `imgs`; null for a figure code and (logged) for an id beyond the list.
    Ref<Image> GetImage(const Array<Ref<Image>>& imgs, int texId) const;

    // Frames.

    int GetMaxFrame() const { return maxFrame_; }
    int Length() const { return maxFrame_; }
    int GetLayersNum() const;
    int GetCurFrame() const { return currentFrame_; }
    void SetCurFrame(int frame) { currentFrame_ = frame; }
    /// Advances the current frame, unless drawing does so (`AutoAnimation`).
    void Frame();
    /// True when the frame draws nothing.
    bool CheckEmpty(int frame);
    static int GetFlipFrame(int frame, bool flip) { return frame % FLIP_FRAME + (flip ? FLIP_FRAME : 0); }
    static bool IsFlipFrame(int frame) { return frame >= FLIP_FRAME; }
    static int GetRemoveFlipFrame(int frame) { return frame % FLIP_FRAME; }
    /// Where a span starts once mirrored about the origin. An odd size moves by a pixel; the files are laid out for it.
    static int MirrorSpan(int start, int size) { return -2 * (size / 2) - start; }

    // Sprite records.

    /// The record of one layer, its offset interpolated between keyframes; empty outside the layer's frames. It is
    /// a view over the layer's cached record or, without a cache, over the layer's scratch record, which the next
    /// lookup of the layer overwrites.
    Sprite GetSprite(int frameNo, int lineNo);
    /// A view over the record of every layer, in drawing order, empty where a layer has none. The list is this
    /// animation's scratch, refilled by each call.
    const std::vector<Sprite>& GetSprites(int frameNo);
    /// The indexers. A subscript takes a single index before C++23, so the one of frame and layer is `Get`.
    Sprite Get(int frameNo, int lineNo) { return GetSprite(frameNo, lineNo); }
    const std::vector<Sprite>& Get(int frameNo) { return GetSprites(frameNo); }
    const std::vector<Sprite>& operator[](int frameNo) { return GetSprites(frameNo); }
    /// The same, decoded into the calling thread's scratch, which every animation of as many layers shares there.
    /// With a cache, both forms share the animation's cache.
    Sprite GetSpriteLocal(int frameNo, int lineNo);
    const std::vector<Sprite>& GetSpritesLocal(int frameNo);
    /// Decodes keyframe entry `index` into `sprite` and returns it, mirrored left to right when `flip` differs from
    /// `IsFlipHorizontal`.
    Sprite ConvBufferToSprite(int index, Sprite sprite, bool flip) const;

    // Rectangles, relative to the origin: of the whole animation, of a frame, of a layer's record.

    Rect GetBRect() const;
    Rect GetBRect(int frame) const;
    /// `Rect::Null` for a layer without a record.
    Rect GetBRect(int frame, int layer);
    /// {x, y, width, height}, returned by value in place of the thread's shared `getBoundingRectI_result` and, for a
    /// frame, `getBoundingRect_result`.
    std::array<int, 4> GetBoundingRect() const;
    std::array<int, 4> GetBoundingRect(int frame) const;
    /// The area that holds visible pixels where the file tells it, else the bounding rectangle.
    Rect GetPixelRect();
    Rect GetPixelRect(int frame) const;

    /// The ARGB pixel at (x, y) of a record's source rectangle.
    int GetPixel(int frame, int layer, int x, int y);
    /// The first pixel of a record's source rectangle; opaque black for a figure.
    int GetTextureColor(int frame, int layer);

    // Drawing. The forms without a frame draw the current one and count for the auto animation.

    void Draw(Graphics& g, float x, float y);
    /// Draws `frame` modulo the frame count, keeping its mirror part.
    void Draw(Graphics& g, float x, float y, int frame, int layer);
    void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int lineNo);
    void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages, int lineNo);
    /// Draws one record. The colour set for a figure stays in force.
    void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const Sprite& sp);
    void Draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages,
              const Sprite& sp);
    /// Draws `frame` as it is given: a layer without a record there draws nothing.
    void DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int frame, int lineNo);
    void DrawFrame(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages, int frame,
                   int lineNo);
    void _draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, int frame, int lineNo) {
        DrawFrame(g, x, y, img, frame, lineNo);
    }
    void _draw(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages, int frame,
               int lineNo) {
        DrawFrame(g, x, y, img, customImages, frame, lineNo);
    }

    /// The origin at which the frame's rectangle takes the anchored place at (x, y). A value, not the drawing
    /// context's shared result array.
    std::array<float, 2> GetAnchorPosition(float x, float y, int frame, int anchor) const;
    std::array<float, 2> GetAnchorPositionF(float x, float y, int frame, int anchor) const;
    /// Moves every record drawn until `ClearOffset`.
    void SetOffset(float x, float y) { offset_ = {x, y}; }
    void ClearOffset() { offset_ = {}; }
    void DrawAnchor(Graphics& g, float x, float y, int anchor);
    void DrawAnchor(Graphics& g, float x, float y, int frame, int anchor);
    void DrawAnchor(Graphics& g, float x, float y, int frame, int layer, int anchor);

    /// Holds a drawing offset for a scope.
    class OffsetScope {
    public:
        OffsetScope(Seb& seb, const std::array<float, 2>& offset) : seb_(seb) { seb_.offset_ = offset; }
        OffsetScope(const OffsetScope&) = delete;
        OffsetScope& operator=(const OffsetScope&) = delete;
        ~OffsetScope() { seb_.ClearOffset(); }

    private:
        Seb& seb_;
    };

    // Drawing with depth: at (pos.X, pos.Y - pos.H), with depths taken at the ground point (pos.X, pos.Y).

    /// The depth runs of a frame, null for a frame that does not exist. They are kept, and rescaled in place by a
    /// call with another `scale`. A marker whose value is `ignoreDepth` counts as having the default depth.
    Array<Ref<DepthInfo>> GetDepthInfo(int frame, int scale, int defaultDepth = DEPTH_UNSET,
                                       int ignoreDepth = DEPTH_UNSET);
    static void SetDefaultDepth(int depth) { defaultDepth_ = depth; }

    void RenderLayer(Graphics& g, const PointF& pos, float depth, int frame, int layer);
    void RenderLayer(Graphics& g, const PointF& pos, int frame, int layer);
    void RenderLayer(Graphics& g, float x, float y, float depth, int frame, int layer);
    void RenderLayer(Graphics& g, float x, float y, int frame, int layer);
    void Render(Graphics& g, const PointF& pos, float depth, int frame, const DepthInfo& di);
    void Render(Graphics& g, const PointF& pos, float depth, int frame);
    void Render(Graphics& g, const PointF& pos, int frame);
    void Render(Graphics& g, float x, float y, float depth, int frame);
    void Render(Graphics& g, float x, float y, int frame);
    void RenderAnchor(Graphics& g, const PointF& pos, float depth, int anchor);
    void RenderAnchor(Graphics& g, const PointF& pos, float depth, int frame, int anchor);
    void RenderAnchor(Graphics& g, const PointF& pos, float depth, int frame, int layer, int anchor);
    void RenderAnchor(Graphics& g, float x, float y, float depth, int anchor);
    void RenderAnchor(Graphics& g, float x, float y, float depth, int frame, int anchor);
    void RenderAnchor(Graphics& g, float x, float y, float depth, int frame, int layer, int anchor);

    // One piece tiled or stretched; the forms without a layer take layer 0, but `DrawRatio` takes all.

    void DrawRepeat(Graphics& g, float x, float y, int width, int height, int frame);
    void DrawRepeatLayer(Graphics& g, float x, float y, int width, int height, int frame, int layer);
    void DrawRect(Graphics& g, float x, float y, float width, float height, int frame, WrapModes horizontalWrap,
                  WrapModes verticalWrap);
    void DrawRectLayer(Graphics& g, float x, float y, float width, float height, int frame, int layer,
                       WrapModes horizontalWrap, WrapModes verticalWrap);
    /// Tiles the piece over a percentage of its own size.
    void DrawRatio(Graphics& g, float x, float y, float widthRatio, float heightRatio, int frame);
    void DrawRatioLayer(Graphics& g, float x, float y, float widthRatio, float heightRatio, int frame, int layer);

    // Bars of three pieces and panels of nine, from consecutive frames (`head`) or layers (`headLayer`). When the
    // first piece lies before the origin, the caps go around the size given; otherwise they are part of it.

    void DrawHorizontal(Graphics& g, float x, float y, int width, int head);
    void DrawHorizontalRect(Graphics& g, float x, float y, int width, int height, int head);
    void DrawHorizontalLayer(Graphics& g, float x, float y, int width, int frame, int headLayer);
    void DrawHorizontalRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer);
    void DrawVertical(Graphics& g, float x, float y, int height, int head);
    void DrawVerticalRect(Graphics& g, float x, float y, int width, int height, int head);
    void DrawVerticalLayer(Graphics& g, float x, float y, int height, int frame, int headLayer);
    void DrawVerticalRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer);
    void DrawRect(Graphics& g, float x, float y, int width, int height, int head);
    void DrawRectLayer(Graphics& g, float x, float y, int width, int height, int frame, int headLayer);

    // Auto animation: an animation drawn in every frame advances once per repaint, and restarts after a pause.

    /// Registers the animation as drawn in this frame; false when it already is or `AutoAnimation` is off. The list of
    /// this frame's animations is as long as their count, in place of a `thisFrameRenderSebCount_` over kept slots.
    bool PushThisFrameRender();
    static void ThisFrameRenderAnimation();
    static void ResetThisFrameRender();

    static inline bool AutoAnimation = false;
    static inline DepthDelegate DepthMethod;
    static inline int defaultDepth_ = 0;

    String name_ = "";
    int currentFrame_ = 0;
    int maxFrame_ = 0;
    Weak<ResourceManager> Resource;

private:
    /// Measures the frames of the layers read into `parsed`, reads the chunks that follow from `stream`, and keeps
    /// them all.
    void LoadChunks(const std::shared_ptr<SebData>& parsed, InputStream& stream);
    /// A decoded record, under the frame number asked for with its mirror part: a mirrored frame and its plain one
    /// are different records, and sharing one slot handed out the plain record for the mirrored frame.
    struct CachedSprite {
        static constexpr int EMPTY = std::numeric_limits<int>::min();
        int frameNo = EMPTY;
        bool present = false;  ///< False for a frame at which the layer has no record.
        Array<int> record;
    };

    /// Decodes into `target`; false, leaving it as it was, where the layer has no record.
    bool DecodeSprite(int frameNo, int lineNo, std::span<int> target) const;
    Sprite LookUpCached(int frameNo, int lineNo);
    void DecodeEntry(int index, std::span<int> sp, bool flip) const;
    void EmptyCache();
    /// With `cut`, a mirrored coordinate is cut to 16 bits, as a frame's stored rectangle holds them.
    Rect Mirrored(const Rect& rect, bool flipFrame, bool cut = false) const;
    int NormalizeFrame(int frame) const;
    void DrawWithPackage(Graphics& g, float x, float y, int frame, int layer);
    void DrawImageRecord(Graphics& g, float x, float y, const Array<Ref<Image>>& img, const ImageMap& customImages,
                         const Sprite& sp) const;
    Array<Ref<DepthInfo>> BuildDepthRuns(int frame, int scale, int defaultDepth, int ignoreDepth);
    /// Without `depthGiven` the depth is the ground point's y.
    void RenderRuns(Graphics& g, const PointF& pos, float depth, bool depthGiven, int frame, int layer,
                    const std::function<void(int layer)>& drawLayer);

    std::shared_ptr<const SebData> data_;
    static constexpr int8_t FLIP_VERTICAL = 1;
    static constexpr int8_t FLIP_HORIZONTAL = 2;
    /// How `Reverse` mirrors the whole animation: `FLIP_HORIZONTAL` (left to right) and `FLIP_VERTICAL` (top to
    /// bottom).
    int8_t flip_ = 0;
    bool flipImages_ = false;
    int cacheSize_ = 0;
    std::vector<std::vector<CachedSprite>> cache_;  ///< By layer, the most recently used first.
    // The thread's `WorkStaticValue` (`threadLocalStatic_`) is kept by each thread, by layer count, beside the local
    // lookups that use it. The animation's `WorkValue` (`threadLocal_`): `works_` by layer, the
    // decode targets without a cache, and `result2_`, the list of views that `GetSprites` and `Get` refill. Since a
    // view is the record's own array, the list of records that `GetSprites` would fill apart (`result_`) is that same
    // list.
    std::vector<Array<int>> works_;
    std::vector<Sprite> result2_;
    Rect pixelBoundingRect_ = Rect::Null;
    std::vector<Array<Ref<DepthInfo>>> depthInfoList_;  ///< By frame.
    std::array<float, 2> offset_{};
    bool isThisFrameRedner_ = false;
    int lastRenderFrame_ = 0;
};

}  // namespace quorvel
