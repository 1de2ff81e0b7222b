// From state bits to OpenGL state: the program, and the blend, depth and stencil settings.
#pragma once

#include "host/draw_types.h"

namespace host::gl {

inline constexpr unsigned ATTRIBUTE_POSITION = 0;
inline constexpr unsigned ATTRIBUTE_UV = 1;
inline constexpr unsigned ATTRIBUTE_COLOR = 2;

/// State bits that only the host itself uses.
inline constexpr int STATE_NO_DEPTH_TEST = 1 << 20;
inline constexpr int STATE_FOUR_TAPS = 1 << 21;

struct Uniforms {
    Matrix4 matrix;
    Vector2 targetSize;
    Color blendColor;
    /// In texture coordinates.
    Vector2 tapOffset;
};

/// Forgets the programs and the state of an earlier context. Where the context can link stages apart (OpenGL ES 3.1),
/// every program shares one vertex stage, unless told not to; otherwise each links its own, as on OpenGL ES 3.0.
void ResetPipeline(bool mayShareVertexStage = true);

/// Sets everything that a draw with these bits depends on, but for target, texture and scissor.
void UsePipeline(int stateBits, const Uniforms& uniforms);

/// The depth and stencil buffers (STATE_CLEAR_ bits) that a draw with these bits may write.
int WrittenBuffers(int stateBits);
/// The depth and stencil buffers that a draw with these bits tests or writes.
int UsedBuffers(int stateBits);

/// True when a draw with these bits blends its colour over the target's rather than replacing it.
bool Blends(int stateBits);

/// Lets a clear reach every buffer.
void UnmaskBuffers();

}  // namespace host::gl
