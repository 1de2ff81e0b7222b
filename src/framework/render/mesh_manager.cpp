/*
 * Collects triangles in one builder per material and turns them into a flat list of layer meshes,
 * ordered by depth layer and then by render queue. A frame starts by emptying the builders, fills
 * those fetched by material, and ends by rebuilding the list, which can then be drawn repeatedly.
 * The lookup map and the sorted list hold the same builders, so a change to one has to be made to
 * the other. Static meshes are altered in place instead: queued removals are applied to the groups
 * and the list is rebuilt without a reset.
 */
#include "framework/render/mesh_manager.h"

#include <algorithm>

#include "framework/base/log.h"
#include "framework/base/profiler.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/material.h"
#include "framework/render/offscreen.h"
#include "framework/render/render_shell.h"

namespace quorvel {
namespace {

constexpr int LOW_DEPTH_BITS_MAX = 16;
// Render queues have to stay below this, or a mesh would sort among those of the next layer.
constexpr int QUEUES_PER_LAYER = 100000;
/// A builder is released after this many counted frames without a triangle.
constexpr int EMPTY_FRAMES_MAX = 100;

using LayerMesh = MeshManager::LayerMesh;

// A material without a picture is broken only by its own disposal.
bool IsBroken(const MeshBuilder& builder) {
    const Material& material = *builder.material;
    return material.isDisposed_ || (material.image_ && material.image_->isDisposed_);
}

/// Counts a frame for the builder; true once it has been empty for too long.
bool CountEmptyFrame(MeshBuilder& builder) {
    // A single triangle sets the count back to 0, so the limit applies to consecutive empty
    // frames.
    builder.emptyFrames = builder.GetTriangleCount() == 0 ? builder.emptyFrames + 1 : 0;
    return builder.emptyFrames >= EMPTY_FRAMES_MAX;
}

/// Not stable, and spelled out because the order that it leaves equal queues in shows where translucent things overlap.
void QuickSort(std::span<LayerMesh> meshes) {
    // No different queue means that the range is uniform or empty, which ends the recursion. On an
    // empty span the lambda is not called, so the first element is not read.
    const auto other =
        std::ranges::find_if(meshes, [&](const LayerMesh& mesh) { return mesh.Queue != meshes[0].Queue; });
    if (other == meshes.end()) return;

    // The larger of two different queues leaves at least one mesh on each side, so both halves
    // shrink. Queues 5, 5, 3 give pivot 5 and split into 3 and 5, 5; a pivot of 3 would leave the
    // left half empty and recurse forever.
    const int pivot = std::max(meshes[0].Queue, other->Queue);
    auto left = meshes.begin();
    auto right = meshes.end();
    // Everything before left is below the pivot, and everything from right on is at or above it.
    while (left < right) {
        if (left->Queue < pivot) {
            ++left;
        } else if ((right - 1)->Queue >= pivot) {
            --right;
        } else {
            std::iter_swap(left++, --right);
        }
    }
    QuickSort({meshes.begin(), left});
    QuickSort({left, meshes.end()});
}

}  // namespace

void MeshManager::LayerMesh::Draw(const host::Matrix4& matrix, bool engineMeshes) const {
    Material->NotAccessFrame = 0;
    Material->SetPass(0);
    for (const Ref<MeshBuilder::Group>& group : Layer->groups) {
        if (group->GetIndexCount() == 0) continue;
        // The engine meshes are filled by UpdateLayerMeshes for off-screen targets alone, so the
        // flag has to match the kind of the manager.
        if (engineMeshes) {
            Material->DrawImmediate(host::Primitive::Triangles, group->mesh->GetVertices(), group->mesh->GetTriangles(),
                                    matrix);
        } else {
            Material->DrawImmediate(host::Primitive::Triangles, group->Vertices(), group->Indices(), matrix);
        }
        if (Log::IsLoggingDrawCall) Log::AddLogDrawCall(Material.Get(), 1);
    }
}

void MeshManager::LayerMesh::DecodeAhead() const {
    if (Layer->GetIndexCount() == 0 || !Material->GetImage()) return;
    if (const Ref<host::Texture>& texture = Material->GetImage()->GetImage()) texture->DecodeAhead();
}

MeshManager::MeshManager(Graphics& g, Offscreen* offscreen, bool dynamic)
    : graphics_(g), offscreen_(offscreen), dynamic_(dynamic), isLowDepth_(g.GetDepthBits() <= LOW_DEPTH_BITS_MAX) {}

Ref<MeshManager> MeshManager::MakeSibling() const {
    const Ref<MeshManager> sibling = Make<MeshManager>(graphics_, offscreen_, dynamic_);
    // The constructor works this out from the context's present depth bits; the copy keeps the
    // sibling in step with this manager whatever the context reports now.
    sibling->isLowDepth_ = isLowDepth_;
    return sibling;
}

Ref<MeshBuilder> MeshManager::GetMeshBuilder(const Ref<Material>& material) {
    if (const auto found = meshList_.find(material.Get()); found != meshList_.end()) return found->second;

    const Ref<MeshBuilder> builder = Make<MeshBuilder>(*this, !material->UntiColor, material);
    // Stopping at an equal queue puts the new builder before its equals: 2000 added to 1000, 2000,
    // 3000 goes in at index 1.
    const auto place = std::ranges::find_if(sortedMeshList_, [&](const Ref<MeshBuilder>& listed) {
        return listed->material->renderQueue_ >= material->renderQueue_;
    });
    sortedMeshList_.insert(place, builder);
    meshList_.emplace(material.Get(), builder);
    return builder;
}

// Calls the predicate once per builder, which CountEmptyFrame needs because it counts as it tests.
// Disposed builders stay in the sorted list during the walk, so the iterators remain valid, and
// are swept out together at the end.
template <class Predicate>
void MeshManager::RemoveBuilders(Predicate shouldRemove) {
    // From the last builder to the first.
    for (auto it = sortedMeshList_.rbegin(); it != sortedMeshList_.rend(); ++it) {
        const Ref<MeshBuilder>& builder = *it;
        if (!shouldRemove(*builder)) continue;
        builder->Dispose();
        // Both removals look the builder up by its material, so disposing a builder must leave
        // that reference in place.
        meshList_.erase(builder->material.Get());
        std::erase_if(layerMeshes_, [&](const LayerMesh& mesh) { return mesh.Material == builder->material; });
    }
    std::erase_if(sortedMeshList_, [](const Ref<MeshBuilder>& builder) { return builder->IsDisposed(); });
}

void MeshManager::RemoveInvalidMeshes() {
    RemoveBuilders(IsBroken);
}

void MeshManager::BeginMesh() {
    // Broken builders go first, so that the reset below does not touch them.
    RemoveInvalidMeshes();
    for (const Ref<MeshBuilder>& builder : sortedMeshList_) {
        builder->Reset();
    }
    DisposeRecords();
    CurrentDepthLayer = 0;
    CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
    frontDepth_ = CurrentDepth;
}

void MeshManager::DisposeRecords() {
    for (const Ref<MeshRecord>& record : meshRecordList_) {
        // The runs may live on in a combined record, which must not cut into the next frame's meshes.
        for (const Ref<MeshRecord::Run>& run : record->GetRuns()) {
            run->group = nullptr;
        }
        record->Dispose();
    }
    meshRecordList_.clear();
}

void MeshManager::EndMesh() {
    AlterStaticMesh = false;
    // Frames in which the main window is not on top leave the counts alone, so builders outlast
    // them however many there are. Removal comes before the list is rebuilt, which then reads the
    // surviving builders.
    if (RenderShell::Get().IsMainWindowOnTop()) RemoveBuilders(CountEmptyFrame);
    UpdateLayerMeshes();
}

void MeshManager::EndAlterRender() {
    AlterStaticMesh = false;
    for (const Ref<MeshBuilder>& builder : sortedMeshList_) {
        for (const Ref<MeshBuilder::Layer>& layer : builder->layers) {
            for (const Ref<MeshBuilder::Group>& group : layer->groups) {
                // Has to precede UpdateLayerMeshes, which skips layers by their index count and
                // fills the engine meshes from what is left.
                group->UpdateRemoveMesh(meshRecordList_);
            }
        }
    }
    UpdateLayerMeshes();
}

void MeshManager::UpdateLayerMeshes() {
    layerMeshes_.clear();
    bool severalLayers = false;
    for (const Ref<MeshBuilder>& builder : sortedMeshList_) {
        for (const Ref<MeshBuilder::Layer>& layer : builder->layers) {
            if (layer->GetIndexCount() == 0) continue;
            // The renderer culls nothing, so a filled mesh has no bounds to recompute, nor a step that optimises it.
            if (IsOffscreen()) {
                for (const Ref<MeshBuilder::Group>& group : layer->groups) {
                    if (group->GetIndexCount() > 0) builder->ConvertMesh(group);
                }
            }
            // Queue 3000 in layer 2 gives 203000, behind all of layer 1, which ends below 200000.
            const int queue = builder->material->renderQueue_ + layer->layer * QUEUES_PER_LAYER;
            layerMeshes_.push_back({builder->material, layer, queue});
            // The mesh just added may itself be the front, so the first comparison is with itself
            // and yields false.
            severalLayers |= layer->layer != layerMeshes_.front().Layer->layer;
        }
    }
    // Within a single layer the builders' own order already serves, and skipping the unstable sort
    // keeps equal queues in it.
    if (severalLayers) QuickSort(layerMeshes_);
}

void MeshManager::RenderMesh(const host::Matrix4& matrix) {
    if (!IsOffscreen()) {
        RenderMeshGL(matrix);
        return;
    }
    const auto sample = Profiler::BeginSample("RenderMesh");
    DrawLayerMeshes(matrix);
}

void MeshManager::RenderMeshGL(const host::Matrix4& /*matrix*/) {
    const auto sample = Profiler::BeginSample("RenderMeshGL");
    DrawLayerMeshes(host::Matrix4());
}

void MeshManager::DrawLayerMeshes(const host::Matrix4& matrix) {
    // Desktop stand-in: an engine texture is drawable once loaded, where the host decodes a picture at its first
    // upload. Those that need it are all queued first, so that the decoding threads work on the later ones while this
    // one uploads the first; what is drawn, and in what order, is the same.
    for (const LayerMesh& mesh : layerMeshes_) {
        mesh.DecodeAhead();
    }
    const MeshBuilder::Layer* previous = nullptr;
    for (const LayerMesh& mesh : layerMeshes_) {
        // Relies on the list being grouped by layer: layers 0, 0, 1 cause one clear, before the
        // third mesh.
        if (previous != nullptr && previous->layer != mesh.Layer->layer) graphics_.GLClear(true, false, false);
        mesh.Draw(matrix, IsOffscreen());
        previous = mesh.Layer.Get();
    }
}

// Applies the same test as RemoveInvalidMeshes but removes nothing; the next BeginMesh does that.
bool MeshManager::CheckBrokenMesh() const {
    return std::ranges::any_of(sortedMeshList_, [](const Ref<MeshBuilder>& builder) { return IsBroken(*builder); });
}

void MeshManager::Clear() {
    for (const Ref<MeshBuilder>& builder : sortedMeshList_) {
        if (builder->GetTriangleCount() > 0) builder->Dispose();
    }
    meshList_.clear();
    sortedMeshList_.clear();
    layerMeshes_.clear();
}

// The screen scales whenever its depth is low, while an off-screen target can opt out.
bool MeshManager::UsesLowDepthScaling() const {
    return isLowDepth_ && (offscreen_ == nullptr || offscreen_->useLowDepthScaling_);
}

int MeshManager::GetDepthBack() const {
    constexpr int BACK = -GetDepthMax();
    // Divided here because SetDepth multiplies afterwards: at a scale of 0.5, -750000 becomes
    // -1500000 and ends as -750000 again.
    return UsesLowDepthScaling() ? ToInt(BACK / Offscreen::GetLowDepthScaling()) : BACK;
}

// Unscaled, depth 10 is stored as 750000 - 10 = 749990, and with back as 750000 + 749990 =
// 1499990, which is farther away.
void MeshManager::SetDepth(int depth, bool back) {
    if (back) depth += GetDepthBack();
    if (UsesLowDepthScaling()) depth = ToInt(Offscreen::GetLowDepthScaling() * depth);
    // Takes in the depth being left, so it has to run before the new one is stored.
    frontDepth_ = std::min(frontDepth_, CurrentDepth);
    CurrentDepth = static_cast<float>(GetDepthMax() - depth);
}

void MeshManager::SetDepthFront() {
    // The present depth is not yet part of frontDepth_, hence the minimum of both. After 749990
    // and then 749995, this returns to 749990.
    CurrentDepth = std::min(CurrentDepth, frontDepth_);
}

}  // namespace quorvel
