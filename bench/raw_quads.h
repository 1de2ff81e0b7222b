// A reference for the frame benchmarks that rasterise: the same number of quads handed straight to OpenGL, as the
// least that a frame of that many quads can cost on this machine.
#pragma once

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/renderer.h"
#include "host/screen.h"
#include "host/texture.h"

namespace bench {

/// The seconds that one frame takes, from its clear to its last pixel.
template <class Draw>
double TimeFrame(Draw draw) {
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

/// Quads of one half-transparent picture in rows across the screen, streamed and drawn in one call.
class RawQuads {
public:
    static constexpr int SIDE = 32;

    RawQuads() : program_(BuildQuadProgram("")), picture_(SIDE, SIDE) {
        picture_.SetPixels(std::vector<host::Color32>(SIDE * SIDE, host::Color32{200, 120, 60, 160}));
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
    }

    /// Draws `quads` quads on the screen, leaving the host's bindings as they were.
    void Draw(int64_t quads) {
        GLint hostVertexArray = 0;
        GLint hostBuffer = 0;
        GLint hostProgram = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &hostVertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &hostBuffer);
        glGetIntegerv(GL_CURRENT_PROGRAM, &hostProgram);
        LayOut(quads);
        SetState();
        picture_.Bind();
        glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        glBindVertexArray(hostVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, hostBuffer);
        glUseProgram(hostProgram);
    }

private:
    struct Vertex {
        float x, y, z, u, v;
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
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
    }

    /// Row after row of quads, starting again at the top when the screen is full.
    void LayOut(int64_t quads) {
        vertices_.clear();
        const int width = host::GetScreenTarget().GetWidth();
        const int height = host::GetScreenTarget().GetHeight();
        const int across = std::max(width / SIDE, 1);
        const int down = std::max(height / SIDE, 1);
        const float quadWidth = 2.0f * SIDE / width;
        const float quadHeight = 2.0f * SIDE / height;
        for (int64_t i = 0; i < quads; i++) {
            const float left = -1 + quadWidth * static_cast<float>(i % across);
            const float top = 1 - quadHeight * static_cast<float>((i / across) % down);
            const float right = left + quadWidth;
            const float bottom = top - quadHeight;
            vertices_.insert(vertices_.end(), {{left, top, 0, 0, 1},
                                               {right, top, 0, 1, 1},
                                               {right, bottom, 0, 1, 0},
                                               {left, top, 0, 0, 1},
                                               {right, bottom, 0, 1, 0},
                                               {left, bottom, 0, 0, 0}});
        }
    }

    GLuint program_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    host::Texture2D picture_;
    std::vector<Vertex> vertices_;
};

/// Times each frame; with OpenGL, to its last pixel, and then as many quads drawn raw.
class FrameTimer {
public:
    FrameTimer(benchmark::State& state, bool rasterised) : state_(state), rasterised_(rasterised) {}

    template <class Frame>
    void Time(Frame frame) {
        if (!rasterised_) return frame();
        const int64_t quadsBefore = host::GetDrawnQuadCount();
        const int64_t drawsBefore = host::GetSubmittedDrawCount();
        const int64_t clearsBefore = host::GetSubmittedClearCount();
        const double seconds = TimeFrame(frame);
        const int64_t quads = host::GetDrawnQuadCount() - quadsBefore;
        draws_ += host::GetSubmittedDrawCount() - drawsBefore;
        clears_ += host::GetSubmittedClearCount() - clearsBefore;
        if (!raw_) raw_ = std::make_unique<RawQuads>();
        rawSeconds_ += TimeFrame([&] { raw_->Draw(quads); });
        frameSeconds_ += seconds;
        quads_ += quads;
        frames_++;
        state_.SetIterationTime(seconds);
    }

    void Report() const {
        if (!rasterised_ || frames_ == 0) return;
        state_.counters["quads_per_frame"] = static_cast<double>(quads_) / frames_;
        state_.counters["draws_per_frame"] = static_cast<double>(draws_) / frames_;
        state_.counters["clears_per_frame"] = static_cast<double>(clears_) / frames_;
        state_.counters["raw_gl_ms"] = rawSeconds_ * 1000 / frames_;
        state_.counters["vs_raw_gl"] = frameSeconds_ / rawSeconds_;
    }

private:
    benchmark::State& state_;
    bool rasterised_;
    std::unique_ptr<RawQuads> raw_;
    double frameSeconds_ = 0;
    double rawSeconds_ = 0;
    int64_t quads_ = 0;
    int64_t draws_ = 0;
    int64_t clears_ = 0;
    int frames_ = 0;
};

}  // namespace bench
