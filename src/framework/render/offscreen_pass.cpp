// Offscreen: the pass that runs the dynamic callback and draws the meshes of both layers into the texture.
#include <algorithm>
#include <optional>
#include <span>

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/touch_component.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/render/canvas_paint.h"
#include "framework/render/graphics.h"
#include "framework/render/material.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"
#include "host/renderer.h"

namespace quorvel {
namespace {

using LayerMesh = MeshManager::LayerMesh;

/// A picture that is kept is blurred further in each frame, until this one.
constexpr int BLUR_FRAMES = 3;
constexpr int LOW_DEPTH_BITS = 16;

bool IsFormChanging() {
    const Ref<FormManagerBase> forms = IApplication::instance_ ? IApplication::instance_->GetFormManager() : nullptr;
    return forms && forms->IsFormChanging();
}

template <class Test>
bool AnyMeshManager(const Ref<Graphics>& g, const Test& test) {
    return g && std::ranges::any_of(g->meshManList_,
                                    [&](const Ref<MeshManager>& manager) { return manager && test(*manager); });
}

/// Keeps a material and its image from expiring.
void MarkUsed(Material& material) {
    material.NotAccessFrame = 0;
    if (material.image_) {
        material.image_->checkCount_ = Config::checkCount_;
    }
}

void LogVertices(const LayerMesh& mesh) {
    for (const Ref<MeshBuilder::Group>& group : mesh.Layer->groups) {
        for (const host::Vertex& vertex : group->Vertices()) {
            Log::AddLogMesh(mesh.Material->image_.Get(), vertex.x, vertex.y, vertex.z);
        }
    }
}

/// The tasks of the picture that an image holds, put aside while a callback decides whether to draw a new one. Its
/// touch tasks keep their touch components, which stands for the `touchComponentBuffer_` that they would be copied to.
struct Tasks {
    void SwapWith(Image& image) {
        texts.swap(image.textRenderTasks_);
        balloons.swap(image.balloonRenderTasks_);
        touches.swap(image.touchTasks_);
    }

    void ReleaseTouchAreas() const {
        for (const Image::TouchTask& task : touches) {
            --task.Component->hasCount;
        }
    }

    std::vector<Image::TextRenderTask> texts;
    std::vector<Image::BalloonRenderTask> balloons;
    std::vector<Image::TouchTask> touches;
};

}  // namespace

/// The layer meshes of one mesh manager that are still to be drawn, and their transform. A pass collects these in a
/// list of its own, which stands for the per-pass arrays `renderMatrix_`, `renderMesh_`, `renderIndex_`,
/// `renderLength_` and `renderList_`.
struct Offscreen::Slot {
    std::span<const LayerMesh> meshes;
    host::Matrix4 matrix;
};

void Offscreen::OnPostRender() {
    // A form's callback must not meet the next form's half-built state. Painting once (no layout) cannot wait: its
    // picture is read back at once, and a window loaded behind the loading screen would get an empty one.
    if (dispose_ || postRenderLocK_ || (GetLayout && IsFormChanging())) {
        return;
    }
    postRenderLocK_ = true;
    const auto sample = Profiler::BeginSample("Offscreen");
    // A callback may paint a picture once through a target of its own; that pass must leave this one still rendering.
    const bool outerRendering = std::exchange(rendering_, true);
    inPass_ = true;
    const Finally endPass([&] {
        rendering_ = outerRendering;
        inPass_ = false;
        if (dispose_) {
            ReleaseResources();
        }
    });
    RunPass();
}

void Offscreen::RunPass() {
    if (std::exchange(clear_, false)) {
        Clear(0, 0, 0, 0);
    }
    RefreshStatics();

    const Ref<Graphics> g = CanvasPaint::BeginPaint(graDynamics_, CanvasPaint::ALL_MESHES);
    if (!g) {
        return;
    }
    Tasks previous;
    previous.SwapWith(*image_);
    if (RunDynamicRender(g)) {
        previous.ReleaseTouchAreas();
        DrawPicture(*g);
    } else {
        previous.SwapWith(*image_);
        KeepPicture();
    }
}

void Offscreen::RefreshStatics() {
    const auto isBroken = [](const MeshManager& manager) { return manager.CheckBrokenMesh(); };
    if (AnyMeshManager(graDynamics_, isBroken)) {
        isEmpty_ = true;
    }
    if (AnyMeshManager(graStatics_, isBroken)) {
        staticRenderd_ = false;
        isEmpty_ = true;
    }
    if (!staticRenderd_) {
        RenderStatics();
    }
    if (std::ranges::any_of(lastRenderManagers_, [](const Weak<MeshManager>& drawn) {
            const Ref<MeshManager> manager = drawn.Lock();
            return manager && manager->AlterStaticMesh;
        })) {
        RenderAlterStatics(nullptr);
    }
}

bool Offscreen::RunDynamicRender(const Ref<Graphics>& g) {
    const Finally endPaint([&] {
        CanvasPaint::EndPaint(g, CanvasPaint::ALL_MESHES);
        isEmpty_ = false;
    });
    ApplyDensity(*g);
    return !DynamicRender || DynamicRender(*g, *this);
}

void Offscreen::KeepPicture() {
    if (blurEnabled_ && ++blurFrame_ >= BLUR_FRAMES) {
        blurEnabled_ = false;
    }
    for (const Ref<Material>& material : lastRenderMaterials_) {
        MarkUsed(*material);
    }
}

void Offscreen::DrawPicture(const Graphics& g) {
    if (blur_ && !blurEnabled_) {
        blurEnabled_ = true;
        blurFrame_ = 0;
    }
    std::vector<Slot> slots = CollectSlots(g);
    DrawMerged(slots);
    // While blurred, the texts, balloons and touch areas that the callback queued are dropped, not left on the image:
    // left there, they would show sharp over the blur that is meant to hide them, and away from the layer that they
    // belong to, since they were not moved with it.
    if (blur_) {
        DropTasks();
    } else {
        MoveTasksWithDynamicLayer();
    }
}

std::vector<Offscreen::Slot> Offscreen::CollectSlots(const Graphics& g) {
    int cameraDepth = g.cameraDepth_;
    if (DepthBits <= LOW_DEPTH_BITS && useLowDepthScaling_) {
        cameraDepth = ToInt(lowDepthScaling_ * static_cast<float>(cameraDepth));
    }
    const host::Matrix4 toCamera = host::Matrix4::Translate({0, 0, static_cast<float>(cameraDepth)});
    std::vector<Slot> slots{{g.meshManList_.front()->layerMeshes_, dynamicTransform_ * toCamera}};
    lastRenderManagers_.assign(1, g.meshManList_.front());

    // Static meshes hang down from y = 0, so that they outlast a change of the texture's height. They are transformed
    // after being lifted to the top edge, which makes both layers scale about the same point.
    const host::Matrix4 toTop = host::Matrix4::Translate({0, static_cast<float>(image_->height_), 0});
    for (size_t id = 0; graStatics_ && id < graStatics_->meshManList_.size(); ++id) {
        if (const Ref<MeshManager>& manager = graStatics_->meshManList_[id]) {
            const host::Matrix4& transform = id < staticTransform_.size() ? staticTransform_[id] : staticTransformGen_;
            slots.push_back({manager->layerMeshes_, transform * toTop * toCamera});
            lastRenderManagers_.emplace_back(manager);
        }
    }
    return slots;
}

void Offscreen::DrawMerged(std::vector<Slot>& slots) {
    lastRenderMaterials_.clear();
    // Desktop stand-in: the pictures are decoded ahead, as for the screen (see MeshManager::DrawLayerMeshes).
    for (const Slot& slot : slots) {
        for (const LayerMesh& mesh : slot.meshes) {
            mesh.DecodeAhead();
        }
    }
    std::optional<int> lastLayer;
    while (true) {
        std::erase_if(slots, [](const Slot& slot) { return slot.meshes.empty(); });
        if (slots.empty()) {
            return;
        }
        // Of equal queues the first slot's comes first: the dynamic layer, then the static ones by mesh id.
        Slot& next = *std::ranges::min_element(slots, {}, [](const Slot& slot) { return slot.meshes.front().Queue; });
        const int queue = next.meshes.front().Queue;
        const auto sample = Profiler::BeginSample("DrawMesh");
        while (!next.meshes.empty() && next.meshes.front().Queue == queue) {
            const LayerMesh& mesh = next.meshes.front();
            next.meshes = next.meshes.subspan(1);
            if (mesh.Layer->GetIndexCount() == 0) {
                continue;
            }
            if (lastLayer && lastLayer != mesh.Layer->layer) {
                host::Clear(host::STATE_CLEAR_DEPTH);
            }
            lastLayer = mesh.Layer->layer;
            mesh.Draw(next.matrix, true);
            if (Log::IsLoggingMesh) {
                LogVertices(mesh);
            }
            MarkUsed(*mesh.Material);
            lastRenderMaterials_.push_back(mesh.Material);
        }
    }
}

void Offscreen::MoveTasksWithDynamicLayer() {
    const auto move = [this](auto& task) {
        const host::Vector3 point = dynamicTransform_.MultiplyPoint({task.X, -task.Y, 0});
        task.X = point.x;
        task.Y = -point.y;
    };
    std::ranges::for_each(image_->textRenderTasks_, move);
    std::ranges::for_each(image_->balloonRenderTasks_, move);
}

void Offscreen::DropTasks() {
    Tasks dropped;
    dropped.SwapWith(*image_);
    dropped.ReleaseTouchAreas();
}

void Offscreen::Flush() {
    if (dispose_) {
        return;
    }
    const auto sample = Profiler::BeginSample("Offscreen.Flush");
    MeshManager& manager = graDynamics_->GetMeshManager();
    manager.EndMesh();
    manager.RenderMesh(dynamicTransform_);
    manager.BeginMesh();
}

}  // namespace quorvel
