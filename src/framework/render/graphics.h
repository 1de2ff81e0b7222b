// The immediate-mode 2D drawing context through which every screen, off-screen layer and picture is drawn.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "framework/base/rect.h"
#include "framework/render/matrix.h"
#include "framework/render/rectangle.h"
#include "host/draw_types.h"
#include "host/mesh.h"
#include "runtime/runtime.h"

namespace quorvel {

class Font;
class Image;
class Material;
class MeshBuilder;
class MeshManager;
class MeshRecord;
class Offscreen;
struct RenderPass;
class RenderPassList;
class TextFormat;

/// Callers draw in pixels with y downwards and ARGB colours. The screen context draws each primitive at once ("GUI
/// render mode") unless a GL-render bracket is open; then, and in every other context, primitives are batched into one
/// mesh per material and ordered by the depth buffer. Popping an empty stack does nothing. UI thread only.
class Graphics : public Object {
public:
    static constexpr int AQUA = static_cast<int>(0xFF00FFFF);
    static constexpr int BLACK = static_cast<int>(0xFF000000);
    static constexpr int BLUE = static_cast<int>(0xFF0000FF);
    static constexpr int FUCHSIA = static_cast<int>(0xFFFF00FF);
    static constexpr int GRAY = static_cast<int>(0xFF808080);
    static constexpr int GREEN = static_cast<int>(0xFF008000);
    static constexpr int LIME = static_cast<int>(0xFF00FF00);
    static constexpr int MAROON = static_cast<int>(0xFF800000);
    static constexpr int NAVY = static_cast<int>(0xFF000080);
    static constexpr int OLIVE = static_cast<int>(0xFF808000);
    static constexpr int PURPLE = static_cast<int>(0xFF800080);
    static constexpr int RED = static_cast<int>(0xFFFF0000);
    static constexpr int SILVER = static_cast<int>(0xFFC0C0C0);
    static constexpr int TEAL = static_cast<int>(0xFF008080);
    static constexpr int WHITE = static_cast<int>(0xFFFFFFFF);
    static constexpr int YELLOW = static_cast<int>(0xFFFFFF00);

    static constexpr int FLIP_NONE = 0;
    static constexpr int FLIP_HORIZONTAL = 1;
    static constexpr int FLIP_VERTICAL = 2;
    static constexpr int FLIP_ROTATE = 3;
    static constexpr int FLIP_ROTATE_LEFT = 4;
    /// Turns a quarter anticlockwise, as `FLIP_ROTATE_LEFT` does.
    static constexpr int FLIP_ROTATE_RIGHT = 5;

    static constexpr int ANCHOR_LEFT = 1;
    static constexpr int ANCHOR_CENTER = 2;
    static constexpr int ANCHOR_RIGHT = 4;
    static constexpr int ANCHOR_TOP = 16;
    static constexpr int ANCHOR_MIDDLE = 32;
    static constexpr int ANCHOR_BOTTOM = 64;
    static constexpr int ANCHOR_TOP_LEFT = ANCHOR_TOP | ANCHOR_LEFT;

    static constexpr int OP_REPL = 0;
    static constexpr int OP_ADD = 1;
    static constexpr int OP_SUB = 2;

    static constexpr int BLEND_NONE = 0;
    static constexpr int BLEND_COLOR = 1;      ///< Mixes the blend colour in, by its alpha.
    static constexpr int BLEND_LIGHT = 2;      ///< Multiplies by the blend colour and its alpha.
    static constexpr int BLEND_GRAYSCALE = 3;  ///< Draws grey copies of pictures.

    /// Pixels by which pictures are enlarged, so that neighbouring tiles leave no seam.
    static constexpr float DefaultImageExpand = 0.24f;

    enum class Depth { Front, Back };

    struct ARGB {
        int A = 0;
        int R = 0;
        int G = 0;
        int B = 0;
    };

    /// Content laid out for `widthMax` pixels and squeezed into `width`.
    struct StretchArea {
        int x = 0;
        int width = 0;
        int widthMax = 0;
        float scale = 1;
    };

    /// Picture corners of a fill bracket that lie within a pixel of `Point` all land on the target position `To`.
    struct GravityPoint {
        std::array<float, 2> Point;
        std::array<float, 2> To;
    };

    /// Top-left, top-right, bottom-right, bottom-left.
    using Quad = std::array<host::Vector3, 4>;

    // ---- Life cycle ----

    /// The screen context.
    Graphics();
    /// A context that draws into a picture.
    explicit Graphics(const Ref<Image>& img);
    /// The dynamic or the static layer of an off-screen target, which owns the context.
    Graphics(Offscreen& offscreen, bool dynamic);
    ~Graphics() override;

    /// Binds the context to a picture (null: the screen) and measures it.
    void Init(const Ref<Image>& img);
    void Init() { ResetRender(); }
    /// Restores the default drawing state and empties the stacks.
    void ResetRender();
    /// Unless `keep`, releases the meshes; the context must not draw batched again.
    void Dispose(bool keep);
    /// The context of the last paint bracket opened; it stays after the bracket closes.
    static Ref<Graphics> GetCurrent() { return current_; }
    /// A context wraps no drawing object of the platform's, so there is none to give.
    Ref<Object> GetGraphics() const { return nullptr; }

    bool IsGUI() const { return isGUI_; }
    bool IsRenderGUIMode() const { return isGUI_ && !glRender_; }
    void LinearFilter(bool enable) { linearFilter_ = enable; }
    bool IsLinearFilter() const { return linearFilter_; }
    /// Dims the whole target and centres a w x h render rectangle.
    void Screen(int w, int h);
    /// `EndState` pops whatever was pushed since `BeginState`, except depth offsets, local frames and font textures.
    void BeginState();
    void EndState();

    // ---- Colour ----

    /// Text is drawn in `color_` itself, so no GUI text style keeps a copy of it for text and shapes to share.
    void SetColor(int argb) { color_ = argb; }
    void SetColor(int r, int g, int b, int a = 255) { color_ = GetColorOfRGB(r, g, b, a); }
    int GetColor() const { return color_; }
    /// Each channel is clamped to 0..255.
    static constexpr int GetColorOfRGB(int r, int g, int b, int a = 255) {
        return ClampChannel(a) << 24 | ClampChannel(r) << 16 | ClampChannel(g) << 8 | ClampChannel(b);
    }
    static constexpr int GetColorOfName(int name) { return name; }
    static constexpr ARGB GetColorElements(int color) {
        return {color >> 24 & 0xFF, color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF};
    }
    static host::Color ArgbToColor(int argb);
    static host::Color RgbToColor(int rgb);
    static int ColorToArgb(const host::Color& color);
    /// Opaque, and not clamped: the channels must lie in 0..1.
    static int ColorToRgb(const host::Color& color);

    // ---- Render mode, blend mode, material and queue ----

    /// The target becomes target x dst/255, plus or minus source x src/255. `OP_REPL` only darkens the source.
    void SetRenderMode(int op, int srcRatio, int dstRatio);
    /// `OP_ADD` cross-fades; the other operators keep the whole destination.
    void SetRenderMode(int op, int srcRatio);
    void SetRenderMode() { SetRenderMode(OP_REPL, 255, 0); }
    void PushRenderMode();
    void PushRenderMode(int op, int srcRatio, int dstRatio);
    void PopRenderMode();
    int GetRenderModeOperator() const { return renderOperator_; }
    int GetRenderModeSrcRatio() const { return renderSrcRatio_; }
    int GetRenderModeDstRatio() const { return renderDstRatio_; }

    /// Throws on an unknown mode.
    void SetBlendMode(int mode, int color);
    void SetBlendMode(int mode, int r, int g, int b, int a) { SetBlendMode(mode, GetColorOfRGB(r, g, b, a)); }
    void PushBlendMode();
    void PushBlendMode(int mode, int color);
    void PushBlendMode(int mode, int r, int g, int b, int a) { PushBlendMode(mode, GetColorOfRGB(r, g, b, a)); }
    void PopBlendMode();
    int GetBlendMode() const { return blendMode_; }
    int GetBlendColor() const { return blendRgba_; }

    /// Forces a material on everything drawn; null ends that.
    void SetMaterial(Ref<Material> material);
    static void SetRenderCache(bool enable) { renderCacheEnable_ = enable; }
    static bool IsRenderCache() { return renderCacheEnable_; }
    /// The passes into which the render mode and the picture's alpha type split a primitive.
    RenderPassList GetRenderPass(Image* image = nullptr) const;

    void SetRenderQueue(int queue);
    int GetRenderQueue() const { return renderQueue_; }
    void PushRenderQueue();
    void PushRenderQueue(int queue);
    void PopRenderQueue();

    // ---- Depth and meshes ----

    /// What follows lies in front of everything drawn at a smaller depth.
    void SetDepth(float depth);
    float GetDepth() const { return setDepthValue_; }
    void SetDepthOffset(float offset);
    void PushDepthOffset();
    /// Offsets accumulate.
    void PushDepthOffset(float offset);
    /// Takes effect at the next `SetDepth`.
    void PopDepthOffset();
    float GetDepthOffset() const { return depthOffset_; }
    void SetDepthScale(float scale) { depthScale_ = scale; }
    int GetDepthBits() const;
    void SetCameraDepth(int depth) { cameraDepth_ = depth; }

    MeshManager& GetMeshManager() { return GetMeshManager(meshId_); }
    MeshManager& GetMeshManager(int id);
    /// Makes the manager, with an open mesh frame, when the id is new.
    void SetCurrentMeshManager(int id);
    /// What is drawn between the two can later be cut out of a retained mesh through the record.
    void BeginMeshRecord();
    Ref<MeshRecord> EndMeshRecord();

    /// The GL-render bracket makes the screen context batch; other contexts ignore it. It nests.
    void BeginGLRender(bool clipEnable = true);
    void EndGLRender(bool force = false);
    /// Renders the batch so far and, unless `meshOnly`, the labels queued with it.
    void FlushGLRender(bool meshOnly = false);
    bool IsGLRender() const { return glRender_; }
    void SetGLMatrix(const host::Matrix4& matrix) { glMatrix_ = matrix; }
    /// Clears the chosen buffers of the whole target. The colour -1 stands for opaque black.
    void GLClear(bool clearDepth, bool clearColor, bool clearStencil, int color = -1);

    // ---- Clipping ----

    /// Replaces the clip.
    void SetClip(float x, float y, float w, float h);
    /// Narrows the clip; with `push`, saves it first.
    void ClipRect(float x, float y, float width, float height, bool push = false);
    void PushClip();
    void PushClip(float x, float y, float w, float h);
    void PopClip();
    void ClearClip();
    /// x, y, width and height in canvas pixels, returned by value in place of the shared `getClip_tmp`.
    std::array<int, 4> GetClip() const;
    /// Stores a clip that is already in target pixels.
    void _setClip(float x, float y, float w, float h);
    /// True when clipping is enabled; warns once when it is not.
    bool CheckClip() const;
    /// Clip operations refused because clipping was off.
    static inline int clipWarning_ = 0;
    /// Brings the stencil up to date with the clip rectangle.
    void UpdateGLClip();

    /// Every target of this renderer has a stencil, so enabling the clip always succeeds.
    static bool IsStencil() { return true; }
    bool SetClipEnable(bool enable);
    void PushClipEnable();
    bool PushClipEnable(bool enable);
    void PopClipEnable();
    bool IsClipEnable() const { return clipEnable_; }

    /// What is drawn until `SetFigureClipEnd` is not seen but shapes the clip. Unless `clear`, the figure starts as the
    /// clip rectangle.
    void SetFigureClipBegin(bool clear);
    void SetFigureClipEnd();
    /// True: figures open the clip. False: they cut holes into it.
    void SetFigureClipMode(bool clip);
    void ClearFigureClip();

    /// Crops pictures only, in the caller's coordinates. NaN turns an axis off.
    void SetImageClip(float x, float y, float width, float height) { imageClip_ = {x, y, width, height}; }
    void PushImageClip();
    void PushImageClip(float x, float y, float width, float height);
    void PopImageClip();
    /// A copy of the clip rather than the context's own array: every caller only reads it.
    std::optional<std::array<float, 4>> GetImageClip() const;
    void ClearImageClip();

    /// Pictures that miss this rectangle are skipped.
    void SetCulling(float x, float y, float width, float height);
    void PushCulling();
    void PushCulling(float x, float y, float width, float height);
    void PopCulling();
    RectF GetCulling() const { return culling_; }
    void ClearCulling();

    // ---- Coordinates ----
    // A point passes the local matrices (top first), then the origin, the scale and the render rectangle's corner.

    /// In percent.
    void Scale(float scaleRatio);
    float GetScale() const { return scale_; }
    void SetOrigin(float x, float y);
    void PushOrigin();
    /// With `concat`, (x, y) is added to the present origin.
    void PushOrigin(float x, float y, bool concat = false);
    void PopOrigin();
    int GetOriginX() const { return ToInt(originX_); }
    int GetOriginY() const { return ToInt(originY_); }
    float GetOriginFX() const { return originX_; }
    float GetOriginFY() const { return originY_; }
    void SetFlipMode(int flipmode) { flipmode_ = flipmode; }

    /// Scaled by the scale now in force. Resets the origin and the clip.
    void SetRenderRect(int x, int y, int w, int h);
    void ClearRenderRect();
    /// Despite its name, the clip: x, y, width and height in target pixels, returned by value in place of the shared
    /// `getRenderRect_tmp`.
    std::array<float, 4> GetRenderRect() const { return clipRect_; }

    /// A local matrix acts about each primitive's own drawing point.
    void PushMatrix(const Matrix& matrix = Matrix());
    /// Replaces the top local matrix or, when there is none, the world transform.
    void SetMatrix(const Matrix& matrix);
    /// This and the other matrix getters return the matrix as a value rather than filling an output argument.
    Matrix GetMatrix() const;
    void PopMatrix();
    void InsertMatrix(int index, const Matrix& matrix);
    void RemoveMatrix(int index);
    void ClearLocalMatrix();
    /// All local matrices together, without the world transform.
    Matrix GetLocalMatrix() const;
    Matrix GetScreenMatrix() const { return screenMatrix_; }
    bool CheckLocalMatrix() const { return !localMatrixStack_.empty() || CheckLocalCoordinate(); }
    void UpdateWorldMatrix();
    void UpdateScreenMatrix();

    /// Under a local matrix, makes (x, y) the pivot and sets both to 0. Always pair it with `EndRenderMatrix`.
    bool BeginRenderMatrix(float& x, float& y);
    void EndRenderMatrix();

    /// A local frame makes several primitives turn or scale about one point, as one.
    /// These forms take variables: only under a local matrix do they open a frame there and set the variables to 0.
    void BeginLocalCoordination(float& x, float& y);
    void BeginLocalCoordination(float& x);
    void BeginLocalCoordination(int& x, int& y);
    void BeginLocalCoordination(int& x);
    /// These forms always open a frame. The value form `BeginLocalCoordination(x, y)` is spelled `...At` because beside
    /// the `float&` form a call with two variables would be ambiguous.
    void BeginLocalCoordinationAt(float x, float y);
    void BeginLocalCoordination() { BeginLocalCoordinationAt(0, 0); }
    void EndLocalCoordination();
    bool CheckLocalCoordinate() const { return !localCoordinates_.empty(); }

    /// Into target pixels. The `GUI` forms measure from the clip's corner; the `GL` forms turn y upwards.
    /// A point or rectangle conversion returns its result as a value rather than filling a `dst` argument; the
    /// vertex form converts the vertices in place.
    std::array<float, 2> GetTransPoint(float x, float y) const;
    std::array<float, 2> GetTransPointGUI(float x, float y) const;
    std::array<float, 2> GetTransPointGL(float x, float y) const;
    void GetTransPointGL(std::span<host::Vector3> vertices) const;
    RectangleF GetTransRect(const RectangleF& rect) const;
    RectangleF GetTransRect(float x, float y, float width, float height) const;
    RectangleF GetTransRectGUI(const RectangleF& rect) const;
    RectangleF GetTransRectGUI(float x, float y, float width, float height) const;
    Quad GetTransRectGL(const RectangleF& rect, bool transform = true) const;

    const GravityPoint* GetGravityPoint(float x, float y) const;
    void AddGravityPoint(float x, float y, float toX, float toY);
    void ClearGravityPoints() { gravityPoints_.clear(); }

    /// The GUI group clips labels and plainly drawn pictures. The first two bracket every repaint.
    static void InitGUIGroup();
    static void EndGUIGroup();
    void UpdateGUIGroup() const;

    // ---- Shapes ----
    // A trailing `color` holds for that call only. Angles are degrees, counter-clockwise from the right.

    void FillRect(float x, float y, float width, float height);
    void FillRect(float x, float y, float width, float height, int color);
    void FillRectPoint(float left, float top, float right, float bottom);
    void FillRectPoint(float left, float top, float right, float bottom, int color);
    /// Fills with the canvas's background colour.
    virtual void ClearRect(float x, float y, float width, float height);
    /// Fills a rectangle given in target pixels with white.
    void FillClipRect(float x, float y, float width, float height);
    /// An outline of (width + 1) x (height + 1) pixels.
    void DrawRect(float x, float y, float width, float height);
    void DrawRect(float x, float y, float width, float height, int color);
    /// An outline of exactly width x height pixels.
    void DrawRect2(float x, float y, float width, float height);
    void DrawRect2(float x, float y, float width, float height, int color);
    void DrawRectPoint(float left, float top, float right, float bottom);
    void DrawRectPoint(float left, float top, float right, float bottom, int color);
    void DrawLine(float x1, float y1, float x2, float y2, float lineWidth = 1);
    void DrawLine(float x1, float y1, float x2, float y2, float lineWidth, int color);
    /// The inner and outer point of every step go into one list of points of the draw, which stands for the four
    /// shared `drawArcPoints` (previous inner, previous outer, current inner, current outer).
    void DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle, float lineWidth = 1);
    void DrawArc2(float x, float y, float width, float height, float startAngle, float arcAngle);
    void FillArc(float x, float y, float width, float height, float startAngle, float arcAngle);
    void FillArc(float x, float y, float width, float height, float startAngle, float arcAngle, int color);
    void FillRoundRect(float x, float y, float width, float height, float r);
    void FillRoundRect(float x, float y, float width, float height, float r, int color);
    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int color);
    /// Indexed triangles: x, y, z per vertex, u, v in image pixels, one ARGB colour per vertex and an x, y pivot.
    /// `image` may be null; `texCoords`, `colors` and `pivot` may be empty. The x and y of `verticies` are moved in
    /// place by the pivot's shift under a local matrix, so a caller fills them before every call.
    void DrawPolygons(const Ref<Image>& image, std::span<float> verticies, std::span<const float> texCoords,
                      std::span<const int> colors, std::span<const int> indicies, std::span<const float> pivot = {});

    /// The top-left corner of a box placed at (x, y) by `anchor`. Half sizes are truncated to whole pixels. The corner
    /// is returned by value in place of the shared `getAnchorPosition_tmp` (int form) and `getAnchorPositionF_tmp`
    /// (float form).
    static std::array<int, 2> GetAnchorPosition(int x, int y, int width, int height, int anchor);
    static std::array<float, 2> GetAnchorPositionF(float x, float y, float width, float height, int anchor);

    /// Lines that continue each other between the two get joints, in GUI render mode.
    void BeginLineGraph();
    void EndLineGraph();
    /// Pictures drawn between the two are batched and meet without seams. It nests.
    void BeginFill();
    void EndFill();
    /// When `width` is below `widthMin`, squeezes what follows into it, and changes `x` and `width` to lay it out by.
    void BeginStretchArea(int& x, int& width, int widthMin);
    void EndStretchArea();
    static bool IsStretchArea() { return stretchArea_.has_value(); }
    static const std::optional<StretchArea>& GetStretchArea() { return stretchArea_; }

    // ---- Pictures ----
    // A null image draws nothing.

    void DrawImage(const Ref<Image>& image, float x, float y);
    void DrawImage(const Ref<Image>& image, float dx, float dy, int sx, int sy, int width, int height);
    void DrawScaledImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                         int swidth, int sheight);
    /// The source wraps around the picture's edges.
    void DrawImageRepeat(const Ref<Image>& image, float x, float y, int sx, int sy, int width, int height);
    /// The pie-shaped part of a picture.
    void DrawImageArc(const Ref<Image>& image, float x, float y, float startAngle, float arcAngle);
    void DrawImageArc(const Ref<Image>& image, float x, float y, int sx, int sy, int width, int height,
                      float startAngle, float arcAngle);
    /// Culls, crops and flips, and draws a picture that is stored in pieces.
    void _drawImage(const Ref<Image>& image, float dx, float dy, float width, float height, int sx, int sy,
                    float swidth, float sheight);
    /// One textured quad.
    void _drawBitmap(const Ref<Image>& image, float dx, float dy, float width, float height, float sx, float sy,
                     float swidth, float sheight);
    static void ImageCheckUse(const Ref<Image>& image);
    /// Masks the balloons queued so far on the picture that this context draws into.
    void MaskBalloon(int x, int y, int width, int height);

    static void SetImageExpand(float expand);
    static float GetImageExpand() { return imageExpand_; }
    void PushImageExpand();
    void PushImageExpand(float expand);
    void PopImageExpand();

    // ---- Text ----
    // `lf` may be null. A null string is drawn as "null". Texts are translated as they are drawn.

    /// One line; text with markup goes to the layout while automatic layout is on.
    void DrawString(const String& str, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawString(const String& str, float x, float y, int anchor, int color);
    void DrawString(int64_t value, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawString(const TextFormat* lf, const String& str, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawString(const TextFormat* lf, const String& str, float x, float y, int anchor, int color);
    void DrawString(const TextFormat* lf, int64_t value, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawChars(std::span<const char16_t> data, float x, float y, int off, int len);
    /// Markup text.
    void DrawString2(const String& str, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawString2(const String& str, float x, float y, int anchor, int color);
    void DrawString2(const TextFormat* lf, const String& str, float x, float y, int anchor = ANCHOR_TOP_LEFT);
    void DrawString2(const TextFormat* lf, const String& str, float x, float y, int anchor, int color);

    /// `color` is that of the outline or the shadow; the `2` forms take markup.
    void DrawStringBold(const String& str, float x, float y, int color, int anchor = ANCHOR_TOP_LEFT);
    void DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int color,
                        int anchor = ANCHOR_TOP_LEFT);
    void DrawStringBold2(const String& str, float x, float y, int color, int anchor = ANCHOR_TOP_LEFT);
    void DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int color,
                         int anchor = ANCHOR_TOP_LEFT);
    void DrawStringShadow(const String& str, float x, float y, int color, int anchor = ANCHOR_TOP_LEFT);
    void DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int color,
                          int anchor = ANCHOR_TOP_LEFT);
    void DrawStringShadow2(const String& str, float x, float y, int color, int anchor = ANCHOR_TOP_LEFT);
    void DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int color,
                           int anchor = ANCHOR_TOP_LEFT);

    /// Text fitted into a box, which ends at `x` when `width` is negative. Without a vertical anchor `y` is its
    /// middle. The result is the width drawn.
    float DrawText(const String& str, float x, float y, float width, int anchor);
    float DrawText(const TextFormat* lf, const String& str, float x, float y, float width, int anchor);
    float DrawTextBold(const String& str, float x, float y, float width, int color, int anchor);
    float DrawTextBold(const TextFormat* lf, const String& str, float x, float y, float width, int color, int anchor);
    float DrawTextShadow(const String& str, float x, float y, float width, int color, int anchor);
    float DrawTextShadow(const TextFormat* lf, const String& str, float x, float y, float width, int color, int anchor);

    /// The width of the text once it is shrunk to fit `width`.
    float TextWidth(const String& str, float width);
    float TextWidth(const TextFormat* lf, const String& str, float width);
    int StringWidth(const String& text);
    int StringWidth(const TextFormat* lf, const String& text);
    float StringWidthF(const String& text);
    float StringWidthF(const TextFormat* lf, const String& text);

    void SetFont(const Font& font);
    /// A copy of the current font, made in `copy` when that is given.
    Ref<Font> GetFont(Ref<Font> copy = nullptr) const;
    void PushFont();
    void PushFont(const Font& font);
    void PushFont(int fontSize);
    void PopFont();
    /// The largest size below the current one at which all strings fit; -1 when they fit already.
    int GetFontSize(int widthMax, const std::vector<String>& strings);
    /// Shrinks the font until `EndReduceFont` so that all strings fit, and returns by how much.
    int BeginReduceFont(int widthMax, const std::vector<String>& strings);
    void EndReduceFont();

    /// With font textures text is drawn as pictures, and so takes part in batching, depth and transforms.
    void PushFontTexture(bool use);
    void PopFontTexture();
    Ref<Image> GetFontTexture(const String& text);
    Ref<Image> GetFontTextureBold(const String& text);
    /// To be called once per frame.
    static void RemoveExpiredFontTextures();

    static void SetOutlineWidth(float width) { outlineWidth_ = width; }
    static float GetOutlineWidth() { return outlineWidth_; }
    static void SetOutlineQuality(int quality) { outlineQuality_ = quality; }
    static int GetOutlineQuality() { return outlineQuality_; }
    static void SetLineSpace(int space) { lineSpacing_ = space; }
    static int GetLineSpace() { return lineSpacing_; }
    /// The default of automatic layout; each thread has its own stack above it.
    static void SetAutoTextLayout(bool enable) { autoTextLayout_ = enable; }
    static bool IsAutoTextLayout() { return autoTextLayout_; }
    static void PushAutoTextLayout(bool enable);
    static bool PopAutoTextLayout();
    static bool PeekAutoTextLayout();

    // ---- Device capabilities and switches that make no difference to this renderer ----

    static bool IsRenderModeEnable() { return true; }
    static bool CheckAlphaRectEnable() { return true; }
    static bool CheckTransparentImageEnable() { return true; }
    /// Zeros, as a value in place of the shared array `getSharpnessInfo_result`.
    static std::array<int, 4> GetSharpnessInfo() { return {}; }
    static void SetSharpnessEnable(bool /*enable*/, int /*quality*/ = 0, int /*width*/ = 0, int /*height*/ = 0) {}
    static void disposeSharpnessBuffer() {}
    static void CopyArea(int /*x*/, int /*y*/, int /*width*/, int /*height*/, int /*dx*/, int /*dy*/) {}
    static void Lock() {}
    static void Unlock(bool /*forced*/) {}
    static void SetPictoColorEnabled(bool /*enable*/) {}

    // ---- State that the rest of the framework reads; change it through the operations above ----

    static inline int DepthBits = 0;  ///< Of the screen; set by the start-up probe.
    static inline bool DefaultUseFontTexture = false;
    static inline float outlineWidth_ = 1;
    static inline int outlineQuality_ = 0;  ///< Extra rings of an outline or a shadow.
    static inline int lineSpacing_ = 0;
    static inline float imageExpand_ = DefaultImageExpand;
    static std::optional<StretchArea> stretchArea_;
    /// Let go when an off-screen target releases its contexts, which point at the target
    /// (`Offscreen::ReleaseResources`).
    static inline Ref<Graphics> current_;

    // No camera is kept (`camera_`): the host draws the screen after every camera, with none of its own to stand
    // for the engine's main one; a picture context renders straight into its picture and takes its size from it; an
    // off-screen context renders when its target's camera does (`Offscreen::camera_`).
    Ref<Image> render_;               ///< The picture drawn into; null for the screen.
    Offscreen* offscreen_ = nullptr;  ///< Set for the dynamic layer of an off-screen target only.
    int width_ = 0;
    int height_ = 0;
    bool isGUI_ = false;
    bool glRender_ = false;
    std::vector<Ref<MeshManager>> meshManList_;  ///< By mesh id; unused ids are null.
    int meshId_ = 0;
    int cameraDepth_ = 0;

    int color_ = BLACK;
    int flipmode_ = FLIP_NONE;
    float scale_ = 100;
    /// The host draws every label with the current font: there is no engine text style (`guiStyle_`, and the
    /// `defaultGuiStyle_` that each context would copy) to carry it, nor a spare font (`backupFont_`) to fill one.
    Ref<Font> font_;
    bool fontScaleOffsetEnable_ = true;  ///< Centres scaled-down text in its unscaled line.

    int renderOperator_ = OP_REPL;
    int renderSrcRatio_ = 255;
    int renderDstRatio_ = 0;
    int blendMode_ = BLEND_NONE;
    host::Color blendColor_{};
    int renderQueue_ = 0;

    Rectangle clipRegion_;  ///< The clip in whole target pixels.
    bool clipEnable_ = false;
    bool setFigureClip_ = false;  ///< Primitives go into the stencil.
    bool isFigureClipMask_ = false;

private:
    struct GLText;
    struct GrayscaleImage;
    /// What every draw hands to `Submit`: its vertices, indices, colours and texture, in arrays of the draw's own. It
    /// stands for the scratch buffers that each draw would otherwise share with the next (`DrawPolygon_ColorBuffer`,
    /// `DrawPolygon_VertexBuffer`, `DrawPolygon_TexCoordBuffer`, `DrawPolygon_Pt`, `DrawLine_Vertices`,
    /// `DrawRect_Vertices1`, `DrawRect_Vertices2`, `fillArcPoints_`, `FillRect_Vertices`, `FillTriangle_tmp1`,
    /// `FillTriangle_tmp2`, `FillTriangle_tmp3`, `DrawImageRepeat_Verticies`, `DrawImageRepeat_TexCoords`,
    /// `DrawImageRepeat_Indicies`, `DrawImageArc_Buffer`, `DrawImageArc_Verticies`, `DrawImageArc_TexCoords`,
    /// `DrawImageArc_Indicies`, `DrawImageArc_Pivot`, `drawImageRect_`, `_drawBitmap_rc1` to `_drawBitmap_rc4`,
    /// `_drawBitmap_vertices`, `_drawBitmap_colros`, `_drawBitmapSharpnessRect`, `_drawBitmapMatrix`,
    /// `_drawBitmapGravity_`, `DrawString_tmp`, `DrawString_tmp2`, `addIndiciesBuffer_`, `SetClip_tmp`,
    /// `ClipRect_tmp`); the passes of a draw are returned as a value (`GetRenderPass_tmp`, `GetRenderPass_color`,
    /// `GetRenderPass_Buffer`), and a text task drawn over its picture takes a local copy of its font in place of the
    /// shared `_drawBitmapFont`.
    struct Primitive;

    /// Where the last picture quad went, so that the next one of the same texture needs no material look-up, and the
    /// texture rectangle of its source, so that the next one of the same source needs no clamping. `Texture` is the
    /// cached picture.
    struct RenderCache {
        /// A draw has at most four passes (darken and add, each split into opaque and translucent), so a fifth slot
        /// would never be filled; each colour is kept 8-bit, as every vertex colour is here.
        static constexpr size_t PASS_MAX = 4;

        void Reset() { Empty = true; }

        Ref<Image> Texture;
        int AlphaType = 0;
        std::array<float, 4> Source{};  ///< The requested source: left, top, width, height.
        host::FloatRect SourceRect;     ///< Its texture rectangle, when `Valid`.
        bool Valid = false;             ///< Whether the source, clamped to the picture, has an area.
        std::array<Ref<MeshBuilder>, PASS_MAX> Meshes;
        std::array<host::Color32, PASS_MAX> Colors;
        size_t Count = 0;  ///< Of passes.
        bool Empty = true;
    };

    /// The depths of the stacks at a `BeginState`.
    struct StackState {
        size_t Clip, Font, RenderMode, Matrix, BlendMode, ClipEnable, Origin, RenderQueue, ImageClip, Culling,
            ImageExpand;
    };
    /// A line's middle and its two long edges, each from start to end.
    struct LineEdges {
        using Segment = std::array<host::Vector2, 2>;
        Segment middle, edgeA, edgeB;
    };
    struct LocalMatrix {
        Matrix own;
        Matrix below;    ///< The product of all levels under this one.
        Matrix product;  ///< `own` then `below`: the local matrix while this level is the top.
        /// The screen matrix while this level is the top, and the world matrix that it was worked out for, kept because
        /// a level comes back to the top after every pop above it.
        std::optional<std::array<Matrix, 2>> screenAndWorld;

        void SetProduct() {
            product.SetConcat(own, below);
            screenAndWorld.reset();
        }
    };
    struct LocalCoordinate {
        int begin_;  ///< The first matrix level that belongs to the frame.
        int index_;  ///< The level of the frame's translation.
    };

    static constexpr float NO_LIMIT = std::numeric_limits<float>::quiet_NaN();
    static constexpr std::array NO_IMAGE_CLIP = {NO_LIMIT, NO_LIMIT, NO_LIMIT, NO_LIMIT};

    static constexpr int ClampChannel(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }
    void ResetStacks();
    static void ClearAutoTextLayout();
    void ApplyDepth(float depth);
    void BeginMeshFrames();
    void FlushBatch();
    void WriteClipOpening(bool batched, const char* logName);
    void UpdateMatrixProducts(size_t firstLevel);
    float GetGLHeight() const;

    void Submit(const Primitive& primitive);
    void SubmitPass(const Primitive& primitive, const RenderPass& pass, size_t passIndex);
    void SubmitShape(const char* logName, std::span<const host::Vector3> points, std::span<const int> indices,
                     bool hairlines = false);
    std::optional<std::array<host::Vector2, 3>> LineJoint(const LineEdges& line) const;

    Ref<Image> GetGrayscaleImage(const Ref<Image>& image, const Image& texture, const Rect& area, const Rect& texels);
    bool IsPlainGUI() const;
    /// Only the image drawing calls it, while it transforms a picture's corners inside a fill bracket; so no
    /// `callDrawBitmap_` flag is needed to keep gravity points to pictures.
    void SnapToGravityPoints(Quad& corners, const RectangleF& keys);
    /// The texture rectangle of `texels`, which is `request` clamped to `texture`, or nothing when that has no area;
    /// the last picture's when the texture, its alpha type and the request are the same.
    std::optional<host::FloatRect> CachedTextureRect(const Ref<Image>& texture, const RectF& request,
                                                     const RectF& texels);
    void DrawPictureQuad(Image& image, const Ref<Image>& texture, const RectangleF& place, const host::FloatRect& uv,
                         const RectangleF& gravityKeys);

    void DrawScreenString(const String& text, float x, float y, int anchor);
    void QueueTextTask(const String& text, float x, float y, int anchor);
    void DrawFontTexture(const String& text, float x, float y, const host::Color& color);
    Ref<Image> FindFontTexture(const String& text, const host::Color& color, bool bold);
    void DrawQueuedLabels();

    // The material manager and the canvas are singletons that drawing asks for where it needs them
    // (`MaterialManager::GetInstance()`, and `RenderShell::Get()` for what it needs of the canvas), so no `mateMan_`
    // or `canvas_` keeps them; and nothing reads a table of the digits' strings, so none (`NUMBERS`) is made.
    static inline bool renderCacheEnable_ = true;
    static inline bool autoTextLayout_ = false;
    /// The open GUI group; whether there is one stands for `isGuiGroupRect_`. The host has no engine groups, so
    /// nothing tells that one is open there (`guiBeginGroup_`).
    static inline std::optional<host::PixelRect> guiGroupRect_;

    // The saved states are vectors, and each one's size is its count: `stackStateCount_`, `renderModeCount_`,
    // `blendModeCount_`, `renderQueueCount_`, `depthOffsetCount_`, `clipCount_`, `clipEnableCount_`,
    // `imageClipCount_`, `cullingCount_`, `originCount_`, `localCoordinateCount_`, `backupWorldMatrixCount_`,
    // `renderMatrixEnableCount_`, `imageExpandCount_` and `useFontTextureCount_`; the top of `localMatrixStack_` is
    // at its size less one (`localMatrixIndex_`).

    bool linearFilter_ = true;
    std::vector<StackState> stackState_;

    bool renderIsReplace_ = true;
    int blendRgba_ = 0;
    Ref<Material> renderForceMaterial_;
    std::vector<std::array<int, 3>> renderModeStack_;
    std::vector<std::array<int, 2>> blendModeStack_;
    std::vector<int> renderQueueStack_;

    float depthScale_ = 100;
    float depthOffset_ = 0;
    float setDepthValue_ = 0;
    std::vector<float> depthOffsetStack_;
    int glRenderCount_ = 0;
    host::Matrix4 glMatrix_;
    /// The quad with which a context other than the screen clears, made at its first clear at the size then.
    std::optional<host::Mesh> clearMesh_;

    std::array<float, 4> clipRect_{};
    std::optional<Rectangle> clipRegionGL_;  ///< What the stencil holds, when that is known.
    bool useFigureClip_ = false;
    std::array<float, 4> imageClip_ = NO_IMAGE_CLIP;
    RectF culling_ = RectF::Null;
    std::vector<std::array<float, 4>> clipStack_;
    std::vector<bool> clipEnableStack_;
    std::vector<std::array<float, 4>> imageClipStack_;
    std::vector<RectF> cullingStack_;

    float originX_ = 0;
    float originY_ = 0;
    std::array<int, 4> renderRect_{};
    std::array<int, 4> renderRectOrigin_{};  ///< The render rectangle as last asked, before scaling.
    Matrix worldMatrix_;
    Matrix screenMatrix_;
    std::vector<std::array<float, 2>> originStack_;
    std::vector<LocalMatrix> localMatrixStack_;
    std::vector<LocalCoordinate> localCoordinates_;
    std::vector<GravityPoint> gravityPoints_;
    /// One entry per open render-matrix bracket: the world transform to restore, if the bracket moved the pivot. Its
    /// entries that hold one stand for the brackets' `renderMatrixEnable_` flags.
    std::vector<std::optional<Matrix>> backupWorldMatrix_;
    Matrix backupMatrix_;  ///< The world transform while `Screen` draws with none.

    bool beginLineGraph_ = false;
    /// The last line of a line graph, in place of a new array of 12 floats each time: its ends, then the start and end
    /// corners of its A-edge (offset against the normal) and of its B-edge.
    std::optional<LineEdges> lastLinePoints_;
    int beginFillCount_ = 0;  ///< Above 0 while a fill bracket is open, which stands for `beginFill_`.
    RenderCache renderCache_;
    std::vector<float> imageExpandStack_;
    std::vector<GrayscaleImage> grayscaleImages_;

    // The host has no engine label style that keeps a font between draws, so no `fontKeep_` says that it does; and
    // `PushFont(fontSize)` sizes the pushed font itself, which needs no scratch `fontBuf_`.
    std::vector<Ref<Font>> fontStack_;  ///< Slots above `fontCount_` are kept for reuse.
    size_t fontCount_ = 0;
    std::vector<bool> useFontTextureStack_;
    bool FontTextureBold_ = false;
    bool beginReduceFont_ = false;
    int labelSize_ = 0;  ///< Of the last label, in target pixels.
    /// Labels queued in a GL-render bracket, emptied at its flush: it stands for the reused slots and `glTextCount_`.
    std::vector<GLText> glTextList_;
};

}  // namespace quorvel
