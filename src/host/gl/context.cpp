/*
 * Holds the OpenGL state that outlives single draws: one vertex array, its two buffers, the number
 * of the current context and a queue of names to delete. Start binds the buffers and Submit
 * refills whichever are bound, so a draw relies on those bindings still being in place. Objects
 * given to Retire wait in the queue until DeleteRetired runs, while Stop drops the queue without
 * deleting anything.
 */
#include "host/gl/context.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <vector>

#include "host/gl/pipeline.h"
#include "host/pass_record.h"
#include "runtime/thread.h"

namespace host::gl {
namespace {

struct RetiredObject {
    ObjectKind kind;
    GLuint name;
};

int contextsStarted = 0;
int currentContext = 0;
std::vector<RetiredObject> retired;
std::vector<uint32_t> quadIndices;

void DescribeAttribute(GLuint location, GLint size, GLenum type, size_t offset) {
    // Colour bytes are scaled, so 255 reaches the shader as 1.0; floats pass through as they are.
    const GLboolean normalised = type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, sizeof(Vertex), reinterpret_cast<const GLvoid*>(offset));
}

/// One vertex array with its two streaming buffers stays bound for the life of the context.
void BindStreamingBuffers() {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array must be bound first because it records the index buffer binding, and each
    // attribute records the vertex buffer bound when it is described.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    DescribeAttribute(ATTRIBUTE_POSITION, 3, GL_FLOAT, offsetof(Vertex, x));
    DescribeAttribute(ATTRIBUTE_UV, 2, GL_FLOAT, offsetof(Vertex, u));
    DescribeAttribute(ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

/// OpenGL ES has no quads: each becomes two triangles.
std::span<const uint32_t> Triangulate(size_t vertexCount, std::span<const uint32_t> indices) {
    constexpr size_t CORNERS = 4;
    const size_t count = indices.empty() ? vertexCount : indices.size();
    quadIndices.clear();
    // Corners that do not fill a quad are dropped: 10 vertices without indices give two quads,
    // 0,1,2,0,2,3 and 4,5,6,4,6,7.
    for (size_t first = 0; first + CORNERS <= count; first += CORNERS) {
        for (const size_t corner : {0, 1, 2, 0, 2, 3}) {
            quadIndices.push_back(indices.empty() ? static_cast<uint32_t>(first + corner) : indices[first + corner]);
        }
    }
    // The result views the shared vector, so it holds only until the next call.
    return quadIndices;
}

}  // namespace

void Start() {
    // The count never goes down, so a number remembered from an earlier context cannot match a
    // later one.
    currentContext = ++contextsStarted;
    glDisable(GL_DITHER);
    BindStreamingBuffers();
    ResetPipeline();
    // Draws that wait to be carried out may sample pictures that another thread could change or drop.
    quorvel::ui::SetBeforeGivingUp(CatchUp);
}

void Stop() {
    quorvel::ui::SetBeforeGivingUp(nullptr);
    currentContext = 0;
    // In another context these names could belong to unrelated objects.
    retired.clear();
}

int CurrentContext() {
    return currentContext;
}

void Retire(ObjectKind kind, unsigned name) {
    retired.push_back({kind, name});
}

void DeleteRetired() {
    for (const RetiredObject& object : retired) {
        switch (object.kind) {
            case ObjectKind::Texture:
                glDeleteTextures(1, &object.name);
                break;
            case ObjectKind::Framebuffer:
                glDeleteFramebuffers(1, &object.name);
                break;
            case ObjectKind::Renderbuffer:
                glDeleteRenderbuffers(1, &object.name);
                break;
        }
    }
    retired.clear();
}

void ClearBound(int clearBits, const Color& color, int stencil) {
    GLbitfield buffers = 0;
    if ((clearBits & STATE_CLEAR_COLOR) != 0) buffers |= GL_COLOR_BUFFER_BIT;
    if ((clearBits & STATE_CLEAR_DEPTH) != 0) buffers |= GL_DEPTH_BUFFER_BIT;
    if ((clearBits & STATE_CLEAR_STENCIL) != 0) buffers |= GL_STENCIL_BUFFER_BIT;
    // glClear obeys the write masks and the scissor. Unmasking also forgets the pipeline's state
    // bits, so the next UsePipeline sets everything again.
    UnmaskBuffers();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClearStencil(stencil);
    glClear(buffers);
    glClearStencil(0);
}

void HandOver() {
    if (IsReady()) glFlush();
}

void Submit(Primitive primitive, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    const GLenum mode = primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    if (primitive == Primitive::Quads) {
        // Quads always continue to the indexed draw below, even when the caller gave no indices.
        indices = Triangulate(vertices.size(), indices);
    } else if (indices.empty()) {
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
        return;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    // The null pointer is an offset of zero into the bound index buffer.
    glDrawElements(mode, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace host::gl
