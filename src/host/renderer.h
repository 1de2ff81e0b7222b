// Drawing into the active target: clears, the one draw call, and pictures and labels placed in GUI coordinates.
// UI thread only. With no graphics context (--no-raster, or a test without one) calls are counted and draw nothing.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "host/draw_types.h"
#include "host/state_bits.h"
#include "host/texture.h"

namespace host {

/// The range of vertex depths, on the screen and off it alike. Smaller is nearer, and an equal depth passes.
inline constexpr float DEPTH_NEAREST = -524288.0f;
inline constexpr float DEPTH_FARTHEST = 1572864.0f;

enum class Primitive { Triangles, Quads, Lines };

/// One batch of primitives. Nothing of it is kept after `Draw` returns.
struct DrawCall {
    int stateBits = 0;
    /// Sampled under STATE_TEXTURE; none reads as white.
    Texture* texture = nullptr;
    /// Under STATE_BLEND: the tint, whose alpha says how much of it is taken.
    Color blendColor = COLOR_WHITE;
    Primitive primitive = Primitive::Triangles;
    std::span<const Vertex> vertices{};
    /// Empty: the vertices are taken in order.
    std::span<const uint32_t> indices{};
    /// From vertex coordinates to target pixels.
    Matrix4 matrix{};
    /// In target pixels, y from the top.
    std::optional<PixelRect> scissor{};
};

void Draw(const DrawCall& call);

/// Clears the chosen buffers (STATE_CLEAR_ bits) of the whole active target: depth to the farthest, stencil to 0.
void Clear(int clearBits, const Color& color = COLOR_CLEAR);

/// Draws the part `uv` of a texture (v upwards) into `place` (y from the top), ignoring depth and stencil.
void DrawGuiTexture(const FloatRect& place, Texture& texture, const FloatRect& uv, bool alphaBlend,
                    std::optional<PixelRect> scissor = {}, const Color& tint = COLOR_WHITE);

/// Blends a plain rectangle (y from the top) over the target, ignoring depth and stencil.
void FillGuiRect(const FloatRect& place, const Color& color);

/// Stretches `source` over all of `destination`, each pixel the mean of four bilinear samples taken `tapOffset` source
/// texels away along the diagonals. An offset of 0 is a plain copy.
void Blit(Texture& source, RenderTarget& destination, float tapOffset = 0.0f);

/// Makes a target the active one for as long as it lives. Outside any such scope the screen is active.
class TargetScope {
public:
    explicit TargetScope(quorvel::Ref<RenderTarget> target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    quorvel::Ref<RenderTarget> previous_;
};

RenderTarget& GetActiveTarget();

/// The target that the window shows; it is replaced when the window changes size.
RenderTarget& GetScreenTarget();

/// Has the screen cleared to black before it is next drawn on, so that a frame which draws nothing keeps the picture.
/// A frame that draws what the last one drew, from the same pictures, is left out: the screen shows it already.
void BeginScreenFrame();
/// Ends the frame's drawing into the screen, before it is shown.
void EndScreenFrame();

/// The longest side that a render target can have.
int GetMaxTargetSide();

/// The driver's list of extensions, names parted by spaces; empty while there is no context.
std::string GetExtensionList();

/// Draw calls and labels since the program started.
int64_t GetDrawCallCount();

/// Quads that reached the renderer since the program started, two triangles counting as one, whether or not they lie
/// on their target (`host/draw_tally.h` tells which do); lines count for nothing.
int64_t GetExecutedQuadCount();

/// Draws and clears handed to OpenGL since the program started: what was left out or repeated counts for nothing, and
/// so does the clear of a new target.
int64_t GetSubmittedDrawCount();
int64_t GetSubmittedClearCount();

}  // namespace host
