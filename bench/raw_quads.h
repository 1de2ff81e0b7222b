// A reference for the frame benchmarks that rasterise: the quads that the frame drew after culling, as many pixels in
// quads of the same sizes and with the same blending, handed straight to OpenGL: the least that drawing that frame's
// pixels can cost on this machine.
#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/draw_tally.h"
#include "host/renderer.h"
#include "host/screen.h"
#include "host/texture.h"

namespace bench {

/// The seconds that one frame takes, from its clear to its last pixel. Kept out of line, so that a profile shows each
/// kind of frame, and the reference's, apart.
template <class Draw>
[[gnu::noinline]] double TimeFrame(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    host::Clear(host::STATE_CLEAR, host::COLOR_BLACK);
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A textured, blended program; `alphaTest` is added after the sample, to discard what should not be drawn.
inline GLuint BuildQuadProgram(const std::string& alphaTest) {
    const std::string preamble = "#version 300 es\nprecision highp float;\n";
    const std::pair<GLenum, std::string> stages[] = {
        {GL_VERTEX_SHADER, preamble + "layout(location = 0) in vec3 position; layout(location = 1) in vec2 uv;"
                                      "out vec2 at; void main() { gl_Position = vec4(position, 1.0); at = uv; }"},
        {GL_FRAGMENT_SHADER, preamble + "uniform sampler2D picture; in vec2 at; out vec4 result;" +
                                 "void main() { result = texture(picture, at);" + alphaTest + "}"}};
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : stages) {
        const GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    return program;
}

/// The quads that a frame drew, each of the size and area that it covered, laid out in rows across the screen and
/// handed straight to OpenGL: those that replaced what was under them in one call, then those that blended in another,
/// textured with one half-transparent picture. As many pixels, as they were drawn, with the least state there can be.
class RawQuads {
public:
    static constexpr int SIDE = 32;

    RawQuads() : program_(BuildQuadProgram("")), picture_(SIDE, SIDE) {
        picture_.SetPixels(std::vector<host::Color32>(SIDE * SIDE, host::Color32{200, 120, 60, 160}));
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
    }

    /// Draws quads of these sizes and blending on the screen, leaving the host's bindings as they were.
    void Draw(const std::vector<host::CoveredQuad>& quads) {
        GLint hostVertexArray = 0;
        GLint hostBuffer = 0;
        GLint hostProgram = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &hostVertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &hostBuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &hostProgram);
        vertices_.clear();
        cursor_ = {};
        LayOut(quads, false);
        const auto opaque = static_cast<GLsizei>(vertices_.size());
        LayOut(quads, true);
        SetState();
        picture_.Bind();
        glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
        glDisable(GL_BLEND);
        if (opaque > 0) glDrawArrays(GL_TRIANGLES, 0, opaque);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const auto blended = static_cast<GLsizei>(vertices_.size()) - opaque;
        if (blended > 0) glDrawArrays(GL_TRIANGLES, opaque, blended);
        glBindVertexArray(hostVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, hostBuffer);
        glUseProgram(hostProgram);
    }

private:
    struct Vertex {
        float x, y, z, u, v;
    };

    /// Where the next quad goes, in pixels from the top left, and the height of the row under way.
    struct Cursor {
        float x = 0;
        float y = 0;
        float rowHeight = 0;
    };

    void SetState() const {
        glBindFramebuffer(GL_FRAMEBUFFER, host::GetScreenTarget().GetFramebuffer());
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(program_);
    }

    /// The quads of one kind, row after row, starting again at the top when the screen is full. A quad keeps the
    /// proportions of its bounds and the area that it covered (less than its bounds where it was turned or cut), and
    /// one larger than the screen is drawn in pieces that are not.
    void LayOut(const std::vector<host::CoveredQuad>& quads, bool blended) {
        const auto width = static_cast<float>(host::GetScreenTarget().GetWidth());
        const auto height = static_cast<float>(host::GetScreenTarget().GetHeight());
        for (const host::CoveredQuad& quad : quads) {
            if (quad.blended != blended) continue;
            const float shrink = std::sqrt(quad.pixels / std::max(quad.width * quad.height, quad.pixels));
            const float quadWidth = quad.width * shrink;
            const float quadHeight = quad.height * shrink;
            for (float top = 0; top < quadHeight; top += height) {
                for (float left = 0; left < quadWidth; left += width) {
                    Place(std::min(quadWidth - left, width), std::min(quadHeight - top, height), width, height);
                }
            }
        }
    }

    void Place(float quadWidth, float quadHeight, float width, float height) {
        if (cursor_.x + quadWidth > width) cursor_ = {0, cursor_.y + cursor_.rowHeight, 0};
        if (cursor_.y + quadHeight > height) cursor_ = {};
        const float left = -1 + 2 * cursor_.x / width;
        const float top = 1 - 2 * cursor_.y / height;
        const float right = left + 2 * quadWidth / width;
        const float bottom = top - 2 * quadHeight / height;
        vertices_.insert(vertices_.end(), {{left, top, 0, 0, 1},
                                           {right, top, 0, 1, 1},
                                           {right, bottom, 0, 1, 0},
                                           {left, top, 0, 0, 1},
                                           {right, bottom, 0, 1, 0},
                                           {left, bottom, 0, 0, 0}});
        cursor_.x += quadWidth;
        cursor_.rowHeight = std::max(cursor_.rowHeight, quadHeight);
    }

    GLuint program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    host::Texture2D picture_;
    std::vector<Vertex> vertices_;
    Cursor cursor_;
};

/// Times each frame; with OpenGL, to its last pixel, and then the same pixels drawn raw.
class FrameTimer {
public:
    FrameTimer(benchmark::State& state, bool rasterised) : state_(state), rasterised_(rasterised) {}

    template <class Frame>
    void Time(Frame frame) {
        if (!rasterised_) return frame();
        const int64_t drawsBefore = host::GetSubmittedDrawCount();
        const int64_t clearsBefore = host::GetSubmittedClearCount();
        host::DrawTally tally;
        host::SetDrawTally(&tally);
        const double seconds = TimeFrame(frame) - tally.seconds;
        host::SetDrawTally(nullptr);
        draws_ += host::GetSubmittedDrawCount() - drawsBefore;
        clears_ += host::GetSubmittedClearCount() - clearsBefore;
        if (!raw_) raw_ = std::make_unique<RawQuads>();
        rawSeconds_ += TimeFrame([&] { raw_->Draw(tally.drawn); });
        frameSeconds_ += seconds;
        drawnQuads_ += static_cast<int64_t>(tally.drawn.size());
        culledQuads_ += tally.culledQuads;
        for (const host::CoveredQuad& quad : tally.drawn) {
            pixels_ += static_cast<double>(quad.pixels);
            if (quad.blended) blendedPixels_ += static_cast<double>(quad.pixels);
        }
        frames_++;
        state_.SetIterationTime(seconds);
    }

    void Report() const {
        if (!rasterised_ || frames_ == 0) return;
        state_.counters["drawn_quads"] = static_cast<double>(drawnQuads_) / frames_;
        state_.counters["culled_quads"] = static_cast<double>(culledQuads_) / frames_;
        state_.counters["pixels"] = pixels_ / frames_;
        state_.counters["blended_pixels"] = blendedPixels_ / frames_;
        state_.counters["draws"] = static_cast<double>(draws_) / frames_;
        state_.counters["clears"] = static_cast<double>(clears_) / frames_;
        state_.counters["frame_ms"] = frameSeconds_ * 1000 / frames_;
        state_.counters["raw_gl_ms"] = rawSeconds_ * 1000 / frames_;
        state_.counters["vs_raw_gl"] = frameSeconds_ / rawSeconds_;
    }

private:
    benchmark::State& state_;
    bool rasterised_;
    std::unique_ptr<RawQuads> raw_;
    double frameSeconds_ = 0;
    double rawSeconds_ = 0;
    int64_t drawnQuads_ = 0;
    int64_t culledQuads_ = 0;
    double pixels_ = 0;
    double blendedPixels_ = 0;
    int64_t draws_ = 0;
    int64_t clears_ = 0;
    int frames_ = 0;
};

}  // namespace bench
