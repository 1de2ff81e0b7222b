// What the source files of `Graphics` share and nobody else needs.
#pragma once

#include "framework/render/graphics.h"
#include "host/fonts.h"
#include "host/renderer.h"

namespace quorvel {

/// A label that waits for the meshes of its GL-render bracket. Its position is in target pixels.
/// A context always has a clip region, which each label copies, so no `IsClip` says that it has none. The list's size
/// is the count of labels queued (`glTextCount_`). The label style `Style` carries the label's `Font`, `Size`, font
/// style and `Color`, and `Position` is the rectangle's top left: the host measures a label as it draws it, so no
/// width and height are kept.
/// A queued label: its size and clip switch are taken again from its style and `Clip` when it is drawn.
struct Graphics::GLText {
    host::Vector2 Position;
    String Text;
    host::TextStyle Style;
    Rectangle Clip;
    bool Log = false;
};

/// The grey copy of one rectangle of a picture.
struct Graphics::GrayscaleImage {
    Weak<quorvel::Image> Source;
    Ref<quorvel::Image> Image;
    // The source rectangle in the picture's own pixels.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

/// Geometry in target pixels, ready to go through the render passes.
struct Graphics::Primitive {
    /// For the draw-call log: a shape's name, or the picture.
    const char* logName = nullptr;
    const Image* logImage = nullptr;
    Ref<Image> texture;
    /// Each pass writes its colours into them.
    std::span<host::Vertex> vertices;
    std::span<const int> indices;
    /// One for each vertex, or one for all.
    std::span<const host::Color> colors;
    host::Primitive kind = host::Primitive::Triangles;
    /// The passes are noted in the render cache.
    bool cached = false;
};

/// Desktop: OpenGL ES draws no quads, so a quad drawn at once is its two triangles here, covering the same pixels.
inline constexpr std::array QUAD_INDICES = {0, 1, 2, 0, 2, 3};
inline constexpr float PERCENT = 100;
inline constexpr int RATIO_MAX = 255;

/// Truncates, but lets a value that rounding left just short of a whole pixel reach it.
inline int ToPixel(float value) {
    return ToInt(value + 0.01f);
}

inline Graphics::Quad CornersOf(const RectangleF& rect) {
    return {{{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}}};
}

/// A picture's destination, enlarged by the image expansion.
inline RectangleF Expanded(const RectangleF& rect) {
    const float margin = Graphics::GetImageExpand() / 2;
    return {rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

inline String OrNull(const String& text) {
    return text.IsNull() ? "null" : text;
}

/// Removes and returns the top of a state stack, if it has one.
template <class T>
std::optional<T> PopTop(std::vector<T>& stack) {
    if (stack.empty()) return std::nullopt;
    const T top = stack.back();
    stack.pop_back();
    return top;
}

/// Draws in another colour until the end of the scope.
class [[nodiscard]] ColorScope {
public:
    ColorScope(Graphics& g, int color) : g_(g), saved_(g.GetColor()) { g.SetColor(color); }
    ColorScope(const ColorScope&) = delete;
    ~ColorScope() { g_.SetColor(saved_); }

private:
    Graphics& g_;
    int saved_;
};

/// The render-matrix bracket of one primitive, whose reference point is (x, y).
class [[nodiscard]] RenderMatrixScope {
public:
    RenderMatrixScope(Graphics& g, float& x, float& y) : g_(g) {
        const host::Vector2 before{x, y};
        g.BeginRenderMatrix(x, y);
        shift = {x - before.x, y - before.y};
    }
    RenderMatrixScope(const RenderMatrixScope&) = delete;
    ~RenderMatrixScope() { g_.EndRenderMatrix(); }

    /// How far the reference point moved; the primitive's other points must follow.
    host::Vector2 shift;

private:
    Graphics& g_;
};

/// Adds a picture's own offset to the render queue until the end of the scope.
class [[nodiscard]] RenderQueueScope {
public:
    RenderQueueScope(Graphics& g, int offset) : g_(g), pushed_(offset != 0) {
        if (pushed_) g.PushRenderQueue(g.GetRenderQueue() + offset);
    }
    RenderQueueScope(const RenderQueueScope&) = delete;
    ~RenderQueueScope() {
        if (pushed_) g_.PopRenderQueue();
    }

private:
    Graphics& g_;
    bool pushed_;
};

/// The image whose texture holds a picture's pixels, and where in it they start.
struct TextureSource {
    Ref<Image> texture;
    float x = 0;
    float y = 0;
};

/// The picture's atlas page, set to the picture's alpha type, or else the picture itself.
TextureSource GetTextureSource(const Ref<Image>& image);

/// False for a null image, which is logged.
bool IsPresent(const Ref<Image>& image);

/// Counts `area` drawn pixels of a picture in the statistics, and stamps it as used in this draw pass.
void NoteImageDrawn(Image& image, int area);
void NoteShapeDrawn();
void LogDrawCall(const char* name);
void LogDrawCall(const Image& image);

}  // namespace quorvel
