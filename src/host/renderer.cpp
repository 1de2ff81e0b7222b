#include "host/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "host/draw_coverage.h"
#include "host/draw_tally.h"
#include "host/gl/context.h"
#include "host/gl/pipeline.h"
#include "host/pass_record.h"
#include "host/screen.h"

namespace host {

using namespace quorvel;

namespace {

/// What every OpenGL ES 3 device of the last decade can do; reported when there is no context to ask.
constexpr int ASSUMED_MAX_TARGET_SIDE = 8192;

constexpr int STATE_FLAT = STATE_GUI | gl::STATE_NO_DEPTH_TEST;
constexpr int DEPTH_STENCIL = STATE_CLEAR_DEPTH | STATE_CLEAR_STENCIL;
constexpr FloatRect WHOLE_TEXTURE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr uint8_t OPAQUE_ALPHA = 255;

Ref<RenderTarget> screen;
/// Null while the screen is active.
Ref<RenderTarget> scopedTarget;
bool screenClearDue = false;
PassRecord lastScreenFrame;
std::optional<PassScope> screenFrame;
int64_t drawCallCount = 0;
int64_t executedQuadCount = 0;
int64_t submittedDrawCount = 0;
int64_t submittedClearCount = 0;
/// What is left of a draw once the primitives that cover nothing are dropped.
std::vector<Vertex> keptVertices;

void SubmitClear(int clearBits, const Color& color, int stencil) {
    submittedClearCount++;
    gl::ClearBound(clearBits, color, stencil);
}

int64_t QuadsOf(const DrawCall& call) {
    const auto corners = static_cast<int64_t>(call.indices.empty() ? call.vertices.size() : call.indices.size());
    switch (call.primitive) {
        case Primitive::Quads:
            return corners / 4;
        case Primitive::Triangles:
            return corners / 6;
        case Primitive::Lines:
            return 0;
    }
    return 0;
}

void ClearBuffers(RenderTarget& target, int clearBits, const Color& color);

/// A draw's scissor within the region of the target that is drawn; none when both are the whole target.
std::optional<PixelRect> ConfinedScissor(const RenderTarget& target, const std::optional<PixelRect>& scissor) {
    const std::optional<PixelRect>& region = target.GetDrawnRegion();
    if (!region || !scissor) return scissor ? scissor : region;
    const int left = std::max(scissor->x, region->x);
    const int top = std::max(scissor->y, region->y);
    const int right = std::min(scissor->x + scissor->width, region->x + region->width);
    const int bottom = std::min(scissor->y + scissor->height, region->y + region->height);
    return PixelRect{left, top, right - left, bottom - top};
}

void BindTarget(RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.GetFramebuffer());
    glViewport(0, 0, target.GetWidth(), target.GetHeight());
    if (screenClearDue && screen == &target) {
        screenClearDue = false;
        target.Touch();
        ClearBuffers(target, STATE_CLEAR, COLOR_BLACK);
    }
}

/// Of the chosen buffers, those that a clear to these values would change.
int ChangedByClear(const RenderTarget& target, int clearBits, const Color& color) {
    int changed = target.GetWrittenBuffers();
    if (target.GetClearedColor() != color) changed |= STATE_CLEAR_COLOR;
    if (target.GetClearedStencil() != 0) changed |= STATE_CLEAR_STENCIL;
    return clearBits & changed;
}

/// Clears the chosen buffers of the bound target, but for those that hold only the values that the clear would give.
/// Depth and stencil share their storage, and a clear of the whole of it is quicker than one that has to keep the
/// other's bits: when one of the two is cleared, the other is cleared with it if that changes nothing, and a stencil
/// that holds one value all over (as after an opening of the clip over the whole target) is written again with it.
void ClearBuffers(RenderTarget& target, int clearBits, const Color& color) {
    const int written = target.GetWrittenBuffers();
    int buffers = ChangedByClear(target, clearBits, color);
    int stencil = 0;
    if ((buffers & DEPTH_STENCIL) == STATE_CLEAR_DEPTH && (written & STATE_CLEAR_STENCIL) == 0) {
        buffers |= STATE_CLEAR_STENCIL;
        stencil = target.GetClearedStencil();
    } else if ((buffers & DEPTH_STENCIL) == STATE_CLEAR_STENCIL && (written & STATE_CLEAR_DEPTH) == 0) {
        buffers |= STATE_CLEAR_DEPTH;
    }
    // Also ends the wait of a deferred clear of a buffer that needed none, which must not fire after a later draw.
    target.MarkCleared(clearBits | buffers, color, stencil);
    if (buffers != 0) SubmitClear(buffers, color, stencil);
}

/// Carries out the deferred clears of the bound target before a draw that tests or writes what they clear.
void ClearBefore(RenderTarget& target, int stateBits) {
    if ((target.GetPendingClears() & gl::UsedBuffers(stateBits)) == 0) return;
    ClearBuffers(target, target.GetPendingClears(), COLOR_CLEAR);
}

void SetScissor(const std::optional<PixelRect>& scissor, int targetHeight) {
    if (!scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor->x, targetHeight - scissor->y - scissor->height, std::max(scissor->width, 0),
              std::max(scissor->height, 0));
}

Vector2 SizeOf(const Texture& texture) {
    return {static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight())};
}

/// True for a clip opening that covers the whole target while the depth buffer holds only its cleared values, or waits
/// for a clear: it sets the stencil to 1 everywhere, which a clear does at a fraction of the cost of a draw.
bool OpensAll(const RenderTarget& target, const DrawCall& call) {
    constexpr int OPENING = STATE_SETCLIP | STATE_USECLIP | STATE_MASKMODE | STATE_TEXTURE | STATE_CLEAR;
    const bool depthCleared =
        (target.GetWrittenBuffers() & STATE_CLEAR_DEPTH) == 0 || (target.GetPendingClears() & STATE_CLEAR_DEPTH) != 0;
    if ((call.stateBits & OPENING) != STATE_SETCLIP || !depthCleared || call.scissor ||
        call.primitive != Primitive::Quads || call.vertices.size() != 4 || !call.indices.empty()) {
        return false;
    }
    constexpr float DEPTH_MIDDLE = 524288.0f;  // The depth range of the drawing program, as in its vertex stage.
    constexpr float DEPTH_REACH = 1048576.0f;
    std::array<Vector3, 4> corners;
    for (size_t i = 0; i < corners.size(); i++) {
        const Vertex& vertex = call.vertices[i];
        corners[i] = call.matrix.MultiplyPoint({vertex.x, vertex.y, vertex.z});
        if (vertex.color.a != OPAQUE_ALPHA || std::abs(corners[i].z - DEPTH_MIDDLE) > DEPTH_REACH) return false;
    }
    // The corners of an upright rectangle in turn around it, as a quad's two triangles need them: its sides go
    // across and up by turns.
    const auto side = [&](size_t i, bool across) {
        const Vector3& from = corners[i];
        const Vector3& to = corners[(i + 1) % corners.size()];
        return across ? from.y == to.y && from.x != to.x : from.x == to.x && from.y != to.y;
    };
    const bool acrossFirst = side(0, true);
    for (size_t i = 0; i < corners.size(); i++) {
        if (!side(i, (i % 2 == 0) == acrossFirst)) return false;
    }
    const Vector2 size = SizeOf(target);
    return std::min(corners[0].x, corners[2].x) <= 0 && std::min(corners[0].y, corners[2].y) <= 0 &&
           std::max(corners[0].x, corners[2].x) >= size.x && std::max(corners[0].y, corners[2].y) >= size.y;
}

}  // namespace

void ExecuteDraw(RenderTarget& target, const DrawCall& asked, Vector2 tapOffset) {
    target.Touch();
    DrawCall call = asked;
    call.scissor = ConfinedScissor(target, asked.scissor);
    if (OpensAll(target, asked)) {
        target.GetFramebuffer();
        BindTarget(target);
        SubmitClear(DEPTH_STENCIL, COLOR_CLEAR, 1);
        target.MarkCleared(DEPTH_STENCIL, COLOR_CLEAR, 1);
        return;
    }
    executedQuadCount += QuadsOf(call);

    // A target that is used for the first time binds its own texture and framebuffer, so the order here matters.
    target.GetFramebuffer();
    int stateBits = call.stateBits;
    const bool textured = call.texture != nullptr && (stateBits & STATE_TEXTURE) != 0;
    if (!textured) stateBits &= ~STATE_TEXTURE;
    const std::optional<Coverage> covered = CoverageOf(call, target.GetWidth(), target.GetHeight());
    if (!covered) {
        // A draw that covers no pixel is left out, but for what it would have done beside drawing: the upload of a
        // picture drawn for the first time, and the screen's clear.
        if (textured) call.texture->Prepare();
        BindTarget(target);
        if (IsTallying()) TallyDraw(call, target.GetWidth(), target.GetHeight(), false, false);
        return;
    }
    if (textured) call.texture->Bind();
    BindTarget(target);
    ClearBefore(target, stateBits);
    SetScissor(call.scissor, target.GetHeight());
    gl::UsePipeline(stateBits, {call.matrix, SizeOf(target), call.blendColor, tapOffset});
    if (IsTallying()) TallyDraw(call, target.GetWidth(), target.GetHeight(), true, gl::Blends(stateBits));
    if (DropUncovering(call, *covered, keptVertices)) {
        call.vertices = keptVertices;
        call.indices = {};
    }
    // All of them may have gone: a draw whose bounds touch the target while none of its primitives does.
    if (!call.vertices.empty()) gl::Submit(call.primitive, call.vertices, call.indices);
    submittedDrawCount++;
    target.MarkWritten(STATE_CLEAR_COLOR | gl::WrittenBuffers(stateBits));
}

namespace {

void DrawInto(RenderTarget& target, const DrawCall& call, Vector2 tapOffset = {}) {
    drawCallCount++;
    if (!gl::IsReady() || call.vertices.empty()) return;
    if (DeferDraw(target, call, tapOffset)) return;
    CatchUp();
    ExecuteDraw(target, call, tapOffset);
}

std::array<Vertex, 4> QuadAt(const FloatRect& place, const Texture& target, const FloatRect& uv, const Color& tint) {
    const float right = place.x + place.width;
    const float top = SizeOf(target).y - place.y;
    const float bottom = top - place.height;
    const Color32 color = ToColor32(tint);
    return {{{place.x, top, 0.0f, uv.x, uv.y + uv.height, color},
             {right, top, 0.0f, uv.x + uv.width, uv.y + uv.height, color},
             {right, bottom, 0.0f, uv.x + uv.width, uv.y, color},
             {place.x, bottom, 0.0f, uv.x, uv.y, color}}};
}

}  // namespace

void Draw(const DrawCall& call) {
    DrawInto(GetActiveTarget(), call);
}

void Clear(int clearBits, const Color& color) {
    if (!gl::IsReady()) return;
    RenderTarget& target = GetActiveTarget();
    if (DeferClear(target, clearBits, color)) return;
    CatchUp();
    ExecuteClear(target, clearBits, color);
}

void ExecuteClear(RenderTarget& target, int clearBits, const Color& color) {
    target.Touch();
    BindTarget(target);
    // Depth and stencil wait for the next draw that uses them, and are often cleared with the next frame's colour.
    target.DeferClears(clearBits & DEPTH_STENCIL);
    if ((clearBits & STATE_CLEAR_COLOR) != 0) {
        ClearBuffers(target, STATE_CLEAR_COLOR | target.GetPendingClears(), color);
    }
}

void DrawGuiTexture(const FloatRect& place, Texture& texture, const FloatRect& uv, bool alphaBlend,
                    std::optional<PixelRect> scissor, const Color& tint) {
    const auto quad = QuadAt(place, GetActiveTarget(), uv, tint);
    const int blending = alphaBlend ? 0 : STATE_OPAQUE;
    const int tinting = tint == COLOR_WHITE ? STATE_UNTICOLOR : 0;
    Draw({.stateBits = STATE_FLAT | STATE_TEXTURE | blending | tinting,
          .texture = &texture,
          .primitive = Primitive::Quads,
          .vertices = quad,
          .scissor = scissor});
}

void FillGuiRect(const FloatRect& place, const Color& color) {
    const auto quad = QuadAt(place, GetActiveTarget(), WHOLE_TEXTURE, color);
    Draw({.stateBits = STATE_FLAT, .primitive = Primitive::Quads, .vertices = quad});
}

void Blit(Texture& source, RenderTarget& destination, float tapOffset) {
    const Vector2 from = SizeOf(source);
    const Vector2 to = SizeOf(destination);
    const auto quad = QuadAt({0.0f, 0.0f, to.x, to.y}, destination, WHOLE_TEXTURE, COLOR_WHITE);
    const int taps = tapOffset != 0.0f ? gl::STATE_FOUR_TAPS : 0;

    const TextureFilter filter = source.GetFilter();
    const Finally restoreFilter([&] { source.SetFilter(filter); });
    source.SetFilter(TextureFilter::Bilinear);
    DrawInto(destination,
             {.stateBits = STATE_FLAT | STATE_TEXTURE | STATE_OPAQUE | STATE_UNTICOLOR | taps,
              .texture = &source,
              .primitive = Primitive::Quads,
              .vertices = quad},
             {tapOffset / from.x, tapOffset / from.y});
}

TargetScope::TargetScope(Ref<RenderTarget> target) : previous_(std::exchange(scopedTarget, std::move(target))) {}

TargetScope::~TargetScope() {
    scopedTarget = std::move(previous_);
}

RenderTarget& GetActiveTarget() {
    return scopedTarget ? *scopedTarget : GetScreenTarget();
}

RenderTarget& GetScreenTarget() {
    if (!screen || screen->GetWidth() != GetScreenWidth() || screen->GetHeight() != GetScreenHeight()) {
        const Ref<RenderTarget> previous =
            std::exchange(screen, Make<RenderTarget>(GetScreenWidth(), GetScreenHeight(), TextureFormat::RGB24));
        // The game may skip a few frames after a change of resolution: until it draws again the window shows the last
        // picture, stretched, rather than black.
        if (previous && gl::IsReady()) Blit(*previous, *screen);
    }
    return *screen;
}

void BeginScreenFrame() {
    EndScreenFrame();
    screenClearDue = true;
    gl::DeleteRetired();
    if (gl::IsReady()) screenFrame.emplace(lastScreenFrame, RefOf(GetScreenTarget()), STATE_CLEAR);
}

void EndScreenFrame() {
    if (!screenFrame) return;
    const Finally end([] { screenFrame.reset(); });
    // A frame that was left out did not clear the screen either: it shows the same picture.
    if (screenFrame->Finish()) screenClearDue = false;
}

std::string GetExtensionList() {
    if (!gl::IsReady()) return {};
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return list != nullptr ? list : "";
}

int GetMaxTargetSide() {
    if (!gl::IsReady()) return ASSUMED_MAX_TARGET_SIDE;
    GLint textureSide = 0;
    GLint bufferSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &bufferSide);
    return std::min({textureSide, bufferSide, MAX_TEXTURE_SIDE});
}

int64_t GetDrawCallCount() {
    return drawCallCount;
}

int64_t GetExecutedQuadCount() {
    return executedQuadCount;
}

int64_t GetSubmittedDrawCount() {
    return submittedDrawCount;
}

int64_t GetSubmittedClearCount() {
    return submittedClearCount;
}

}  // namespace host
