// What a camera drew in its last pass, so that a pass that asks for the same again keeps the picture instead.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/renderer.h"

namespace host {

/// The clears and draws of a camera's last pass into its target, with the pictures that they sampled as they were
/// then. A software rasteriser pays for every pixel of every pass, and a scene that did not move (the base while
/// nobody walks, a screen behind a dialog) asks for the same pass again and again.
struct PassRecord {
    struct Step {
        bool clear = false;
        int stateBits = 0;  ///< The clear bits of a clear.
        Color color{};      ///< The colour of a clear, the blend colour of a draw.
        Texture* texture = nullptr;
        /// The picture that the texture held: its stamp after the pass.
        uint64_t textureStamp = 0;
        Primitive primitive = Primitive::Triangles;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
        Matrix4 matrix{};
        std::optional<PixelRect> scissor;
        Vector2 tapOffset{};
    };

    PassRecord() = default;
    PassRecord(const PassRecord&) = delete;
    PassRecord& operator=(const PassRecord&) = delete;

    /// True when the step at `index` is this one, over the same vertices and indices.
    bool Repeats(size_t index, const Step& step, std::span<const Vertex> stepVertices,
                 std::span<const uint32_t> stepIndices) const;
    void Add(Step step, std::span<const Vertex> stepVertices, std::span<const uint32_t> stepIndices);
    /// Keeps the first `kept` steps.
    void Truncate(size_t kept);
    /// Carries out the steps from `first` to `end` into the target.
    void Run(RenderTarget& target, size_t first, size_t end);

    std::vector<Step> steps;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    /// The target's stamp after the pass: 0 while the record describes no picture that the target holds.
    uint64_t targetStamp = 0;
    int context = 0;
    /// The target's bookkeeping of its clears after the pass.
    int writtenBuffers = 0;
    int pendingClears = 0;
    Color clearedColor = COLOR_CLEAR;
    int clearedStencil = 0;
};

/// One pass of a camera. Its steps wait, and are kept in the record in place of the last pass's from the first that
/// differs, until the pass ends or anything else is about to reach OpenGL or change a picture; then the steps that
/// waited are carried out and the pass goes on as usual. A pass that repeated the whole record over a target that
/// nothing has touched since is left out: the target holds its picture already. Only a pass that clears all of the
/// target before it draws is kept, since the others depend on what the target held. UI thread only; passes do not nest.
class PassScope {
public:
    /// `cleared` holds the buffers (STATE_CLEAR_ bits) that are cleared before the pass draws, without a step of its
    /// own, as the screen is.
    PassScope(PassRecord& record, quorvel::Ref<RenderTarget> target, int cleared = 0);
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
    /// Ends the pass, carrying out whatever waits. An error in doing so is reported, as a camera's are.
    ~PassScope();

    /// Ends the pass, and tells whether it was left out; an error in carrying out what waited is thrown.
    bool Finish();

private:
    bool finished_ = false;
};

/// For the renderer: true when the step has been taken by the pass under way, which will carry it out if need be.
bool DeferDraw(RenderTarget& target, const DrawCall& call, Vector2 tapOffset);
bool DeferClear(RenderTarget& target, int clearBits, const Color& color);
/// Carries out the steps that wait, before other work reaches OpenGL or the UI thread gives the world lock up. Does
/// nothing off the UI thread.
void CatchUp();
/// The same, before a picture changes; a pass that has sampled it already is not kept.
void NoteChange(const Texture& texture);
/// The same, as a picture's destructor begins, while the picture is whole. An error is reported, not thrown.
void NoteGoing(const Texture& texture);

// The renderer's own clears and draws, which the record repeats.
void ExecuteDraw(RenderTarget& target, const DrawCall& call, Vector2 tapOffset);
void ExecuteClear(RenderTarget& target, int clearBits, const Color& color);

}  // namespace host
