/*
 * Brackets a pass of drawing on a context: opening resets its state and makes it current, and
 * closing ends its meshes and then its GL-render bracket. A null context on opening stands for the
 * screen, whose one `Graphics` is kept in `graphicsBuffer_` and reused, while `graphics_` is set
 * only from opening to closing. The paint pair also rewinds the meshes first; the alter pair
 * leaves that step out.
 */
#include "framework/render/canvas_paint.h"

#include "framework/render/graphics.h"
#include "framework/render/mesh_manager.h"

namespace quorvel {
namespace {

using MeshStep = void (MeshManager::*)();

/// Runs `step` on the mesh managers that `meshId` names, if the context is batching.
void ForMeshes(Graphics& g, int meshId, MeshStep step) {
    if (g.IsRenderGUIMode()) return;
    for (int id = 0; id < std::ssize(g.meshManList_); ++id) {
        const bool named = meshId == CanvasPaint::ALL_MESHES || meshId == id;
        if (named && g.meshManList_[id]) (g.GetMeshManager(id).*step)();
    }
}

/// The screen context, measured afresh; null when it is open already.
Ref<Graphics> OpenScreen() {
    if (CanvasPaint::graphics_) return nullptr;
    if (!CanvasPaint::graphicsBuffer_) CanvasPaint::graphicsBuffer_ = Make<Graphics>();
    CanvasPaint::graphics_ = CanvasPaint::graphicsBuffer_;
    CanvasPaint::graphics_->Init(nullptr);
    return CanvasPaint::graphics_;
}

void Prepare(const Ref<Graphics>& g, int meshId) {
    g->ResetRender();
    if (CanvasPaint::defaultFont_) g->SetFont(*CanvasPaint::defaultFont_);
    // Follows `ResetRender`, which puts the mesh id back to 0 and would undo this choice.
    if (meshId != CanvasPaint::ALL_MESHES && !g->IsRenderGUIMode()) g->SetCurrentMeshManager(meshId);
    Graphics::current_ = g;
}

void Close(const Ref<Graphics>& g, int meshId, MeshStep endStep) {
    // Runs on leaving the function, even by an exception; otherwise `graphics_` would stay set and
    // `OpenScreen` would give null from then on.
    const Finally closeScreen([&] {
        if (g == CanvasPaint::graphics_) CanvasPaint::graphics_ = nullptr;
    });
    // Must precede `EndGLRender`: once back in GUI render mode, the screen would be skipped by
    // `ForMeshes`.
    ForMeshes(*g, meshId, endStep);
    g->EndGLRender(true);
}

}  // namespace

Ref<Graphics> CanvasPaint::BeginPaint(Ref<Graphics> g, int meshId) {
    if (!g) g = OpenScreen();
    if (!g) return nullptr;
    ForMeshes(*g, meshId, &MeshManager::BeginMesh);
    Prepare(g, meshId);
    return g;
}

Ref<Graphics> CanvasPaint::BeginAlterStaticRender(Ref<Graphics> g, int meshId) {
    if (!g) g = OpenScreen();
    if (g) Prepare(g, meshId);
    return g;
}

void CanvasPaint::EndPaint(Ref<Graphics> g, int meshId) {
    Close(g, meshId, &MeshManager::EndMesh);
}

void CanvasPaint::EndAlterStaticRender(Ref<Graphics> g, int meshId) {
    Close(g, meshId, &MeshManager::EndAlterRender);
}

}  // namespace quorvel
