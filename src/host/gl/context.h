// The OpenGL objects that all drawing shares, and the deferred deletion of those whose owners are gone.
#pragma once

#include <span>

#include "host/renderer.h"

namespace host::gl {

/// Called by the window, with its context current.
void Start();
void Stop();

/// Numbers the contexts of the process from 1; 0 while there is none.
int CurrentContext();

inline bool IsReady() {
    return CurrentContext() != 0;
}

enum class ObjectKind { Texture, Framebuffer, Renderbuffer };

/// Queues an object for deletion on the UI thread. Any thread may call it.
void Retire(ObjectKind kind, unsigned name);
void DeleteRetired();

/// Clears the buffers that the STATE_CLEAR_ bits name, all over the bound framebuffer.
void ClearBound(int clearBits, const Color& color, int stencil = 0);

/// Hands what has been sent so far to the rasteriser without waiting for it.
void HandOver();

/// Sends vertices to the bound framebuffer with the state that is set.
void Submit(Primitive primitive, std::span<const Vertex> vertices, std::span<const uint32_t> indices);

}  // namespace host::gl
