#include "host/pass_record.h"

#include <algorithm>
#include <cstring>

#include "host/escaped_errors.h"
#include "host/gl/context.h"
#include "runtime/thread.h"

namespace host {

using namespace quorvel;

namespace {

/// The pass under way, while there is one.
struct ActivePass {
    PassRecord* record = nullptr;
    Ref<RenderTarget> target;
    /// The record's first steps, which this pass asked for again and which wait.
    size_t repeated = 0;
    /// The pass asked for a step that the record does not hold: the record now holds the pass's own steps, the
    /// repeated ones and those after them, and all of them wait.
    bool diverged = false;
    /// The steps that waited have been carried out: each step is carried out as it comes, and replaces the record's.
    bool departed = false;
    /// Of STATE_CLEAR, what the pass has cleared so far, and whether it did so before its first draw.
    int cleared = 0;
    bool standsAlone = true;
};

ActivePass active;

template <class T>
bool SameBytes(std::span<const T> a, std::span<const T> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

bool SameBytes(const Matrix4& a, const Matrix4& b) {
    return std::memcmp(a.m.data(), b.m.data(), sizeof(float) * a.m.size()) == 0;
}

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// Notes what a step clears, or that it draws before the pass cleared all of the target.
void NoteStep(bool clear, int bits) {
    if (clear) {
        active.cleared |= bits & STATE_CLEAR;
    } else if (active.cleared != STATE_CLEAR) {
        active.standsAlone = false;
    }
}

/// Carries out the steps that waited and goes on as usual from here.
void Depart() {
    if (active.record == nullptr || active.departed) return;
    active.departed = true;
    PassRecord& record = *active.record;
    const size_t waited = active.diverged ? record.steps.size() : active.repeated;
    record.targetStamp = 0;
    const Finally dropRest([&] { record.Truncate(waited); });
    record.Run(*active.target, 0, waited);
}

/// True when the step is the record's next one, sampling the same picture.
bool TakeRepeated(const PassRecord::Step& step, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                  const PassRecord& record) {
    return !active.departed && !active.diverged && record.Repeats(active.repeated, step, vertices, indices);
}

/// Takes a step that the record does not hold. Until the pass departs it waits with the others: the work of setting
/// up the pass's draws then comes before any of them reaches OpenGL, while the rasteriser may still be drawing the
/// passes before it, rather than between draws, where a draw that samples what such a pass drew waits for it.
/// Afterwards it is carried out at once.
template <class Execute>
void TakeNew(PassRecord& record, const PassRecord::Step& step, std::span<const Vertex> vertices,
             std::span<const uint32_t> indices, Execute execute) {
    if (!active.departed && !active.diverged) {
        active.diverged = true;
        record.targetStamp = 0;
        record.Truncate(active.repeated);
    }
    if (active.departed) execute();
    record.Add(step, vertices, indices);
}

/// True when the clears that the pass asked for last, with no draw after them, leave each buffer of this clear as it
/// would: the same clear asked for twice, as the base's map is when it is first drawn, changes nothing the second time.
bool ChangesNothing(const PassRecord& record, int clearBits, const Color& color) {
    // The pass's steps so far: those of the record that it repeated, or since it left the record, all that it holds.
    const size_t asked = active.departed || active.diverged ? record.steps.size() : active.repeated;
    int uncovered = clearBits & STATE_CLEAR;
    if (uncovered == 0) return false;
    for (size_t i = asked; i > 0 && uncovered != 0; i--) {
        const PassRecord::Step& step = record.steps[i - 1];
        if (!step.clear) return false;
        const int covered = uncovered & step.stateBits;
        if ((covered & STATE_CLEAR_COLOR) != 0 && !SameColor(step.color, color)) return false;
        uncovered &= ~covered;
    }
    return uncovered == 0;
}

bool Samples(const PassRecord& record, const Texture& texture) {
    return std::ranges::any_of(record.steps, [&](const PassRecord::Step& step) { return step.texture == &texture; });
}

}  // namespace

bool PassRecord::Repeats(size_t index, const Step& step, std::span<const Vertex> stepVertices,
                         std::span<const uint32_t> stepIndices) const {
    if (index >= steps.size()) return false;
    const Step& kept = steps[index];
    if (kept.clear != step.clear || kept.stateBits != step.stateBits || !SameColor(kept.color, step.color)) {
        return false;
    }
    if (kept.clear) return true;
    return kept.texture == step.texture && kept.textureStamp == step.textureStamp && kept.primitive == step.primitive &&
           kept.scissor == step.scissor && kept.tapOffset.x == step.tapOffset.x &&
           kept.tapOffset.y == step.tapOffset.y && SameBytes(kept.matrix, step.matrix) &&
           SameBytes(std::span<const Vertex>(vertices).subspan(kept.firstVertex, kept.vertexCount), stepVertices) &&
           SameBytes(std::span<const uint32_t>(indices).subspan(kept.firstIndex, kept.indexCount), stepIndices);
}

void PassRecord::Add(Step step, std::span<const Vertex> stepVertices, std::span<const uint32_t> stepIndices) {
    step.firstVertex = vertices.size();
    step.vertexCount = stepVertices.size();
    step.firstIndex = indices.size();
    step.indexCount = stepIndices.size();
    vertices.insert(vertices.end(), stepVertices.begin(), stepVertices.end());
    indices.insert(indices.end(), stepIndices.begin(), stepIndices.end());
    steps.push_back(step);
}

void PassRecord::Truncate(size_t kept) {
    if (kept >= steps.size()) return;
    const Step& first = steps[kept];
    vertices.resize(first.firstVertex);
    indices.resize(first.firstIndex);
    steps.resize(kept);
}

void PassRecord::Run(RenderTarget& target, size_t first, size_t end) {
    for (size_t i = first; i < end; i++) {
        Step& step = steps[i];
        if (step.clear) {
            ExecuteClear(target, step.stateBits, step.color);
            continue;
        }
        ExecuteDraw(target,
                    {.stateBits = step.stateBits,
                     .texture = step.texture,
                     .blendColor = step.color,
                     .primitive = step.primitive,
                     .vertices = std::span<const Vertex>(vertices).subspan(step.firstVertex, step.vertexCount),
                     .indices = std::span<const uint32_t>(indices).subspan(step.firstIndex, step.indexCount),
                     .matrix = step.matrix,
                     .scissor = step.scissor},
                    step.tapOffset);
        // Drawing may have given the picture its video copy, and with it a stamp of its own.
        if (step.texture != nullptr) step.textureStamp = step.texture->GetStamp();
    }
}

PassScope::PassScope(PassRecord& record, Ref<RenderTarget> target, int cleared) {
    if (active.record != nullptr || !gl::IsReady() || !target) {
        finished_ = true;
        return;
    }
    active = {.record = &record, .target = std::move(target), .cleared = cleared & STATE_CLEAR};
}

PassScope::~PassScope() {
    if (finished_) return;
    // The pass was cut short: what it asked for is carried out, as it would have been at once, and not kept.
    const Finally endPass([] { active = {}; });
    active.standsAlone = false;
    RunGuarded("a camera's rendering", Depart);
}

bool PassScope::Finish() {
    if (std::exchange(finished_, true)) return false;
    PassRecord& record = *active.record;
    RenderTarget& target = *active.target;
    const Finally endPass([] { active = {}; });
    const bool unchanged = !active.departed && !active.diverged && active.repeated == record.steps.size() &&
                           record.targetStamp != 0 && record.targetStamp == target.GetStamp() &&
                           record.context == gl::CurrentContext() && target.IsResident();
    if (unchanged) {
        target.MarkCleared(STATE_CLEAR, record.clearedColor, record.clearedStencil);
        target.MarkWritten(record.writtenBuffers);
        target.DeferClears(record.pendingClears);
        return true;
    }
    Depart();
    // Otherwise a picture that the pass sampled may have changed or gone since; the stamps it left stay, and at worst
    // make the next pass draw anew.
    if (!active.standsAlone || record.steps.empty()) return false;
    // The steps after the first difference were carried out as they came, and a first draw of a picture may have
    // given it a stamp of its own.
    for (PassRecord::Step& step : record.steps) {
        if (step.texture != nullptr) step.textureStamp = step.texture->GetStamp();
    }
    record.targetStamp = target.GetStamp();
    record.context = gl::CurrentContext();
    record.writtenBuffers = target.GetWrittenBuffers();
    record.pendingClears = target.GetPendingClears();
    record.clearedColor = target.GetClearedColor();
    record.clearedStencil = target.GetClearedStencil();
    return false;
}

bool DeferDraw(RenderTarget& target, const DrawCall& call, Vector2 tapOffset) {
    if (active.record == nullptr) return false;
    if (&target != active.target.Get()) {
        Depart();
        return false;
    }
    PassRecord& record = *active.record;
    const PassRecord::Step step{.stateBits = call.stateBits,
                                .color = call.blendColor,
                                .texture = call.texture,
                                .textureStamp = call.texture != nullptr ? call.texture->GetStamp() : 0,
                                .primitive = call.primitive,
                                .matrix = call.matrix,
                                .scissor = call.scissor,
                                .tapOffset = tapOffset};
    NoteStep(false, step.stateBits);
    if (TakeRepeated(step, call.vertices, call.indices, record)) {
        active.repeated++;
        return true;
    }
    TakeNew(record, step, call.vertices, call.indices, [&] { ExecuteDraw(target, call, tapOffset); });
    return true;
}

bool DeferClear(RenderTarget& target, int clearBits, const Color& color) {
    if (active.record == nullptr) return false;
    if (&target != active.target.Get()) {
        Depart();
        return false;
    }
    PassRecord& record = *active.record;
    // Left out, so that a pass that asks for it once more or once less than the last is still the same pass.
    if (ChangesNothing(record, clearBits, color)) return true;
    const PassRecord::Step step{.clear = true, .stateBits = clearBits, .color = color};
    NoteStep(true, clearBits);
    if (TakeRepeated(step, {}, {}, record)) {
        active.repeated++;
        return true;
    }
    TakeNew(record, step, {}, {}, [&] { ExecuteClear(target, clearBits, color); });
    return true;
}

void CatchUp() {
    if (active.record == nullptr || !ui::IsUiThread()) return;
    Depart();
}

void NoteChange(const Texture& texture) {
    if (active.record == nullptr || &texture == active.target.Get()) return;
    if (!ui::IsUiThread()) {
        // The UI thread gave the lock up in mid-pass, after carrying out what waited.
        active.standsAlone = false;
        return;
    }
    Depart();
    if (!active.standsAlone) return;
    // A step that sampled the picture as it was would draw otherwise when repeated.
    if (Samples(*active.record, texture)) active.standsAlone = false;
}

void NoteGoing(const Texture& texture) {
    RunGuarded("a draw that waited", [&] { NoteChange(texture); });
    // Even when carrying out what waited failed, the pass is not kept: its steps would outlive the picture.
    if (active.record != nullptr && Samples(*active.record, texture)) active.standsAlone = false;
}

}  // namespace host
