// Batches the drawing of one target: a builder per material, the depth of each primitive, and the drawing order.
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/render/mesh_builder.h"

namespace quorvel {

class Graphics;
class Offscreen;

/// A mesh frame runs from `BeginMesh` to `EndMesh`; its layer meshes can then be drawn until the next `BeginMesh`.
class MeshManager {
public:
    static constexpr int DEPTH_MAX = 1500000;

    /// What one material drew in one depth layer.
    struct LayerMesh {
        /// Draws the groups that have indices into the active target, one draw call each: their engine meshes as
        /// last filled for an off-screen target, else their arrays as they stand.
        void Draw(const host::Matrix4& matrix, bool engineMeshes) const;
        /// Has the picture that the mesh samples decoded ahead of its first upload, where it has to be.
        void DecodeAhead() const;

        Ref<quorvel::Material> Material;
        Ref<MeshBuilder::Layer> Layer;
        /// The sort key: by layer, then by the material's render queue.
        int Queue = 0;
    };

    /// `offscreen` is null for the screen. The context and the target outlive the manager.
    MeshManager(Graphics& g, Offscreen* offscreen, bool dynamic);
    MeshManager(const MeshManager&) = delete;
    MeshManager& operator=(const MeshManager&) = delete;
    /// An empty manager of the same kind, for another mesh id: the constructor from another manager, which copies
    /// only its context, target, kind and depth precision, and so is no copy in the C++ sense.
    Ref<MeshManager> MakeSibling() const;

    Ref<MeshBuilder> GetMeshBuilder(const Ref<Material>& material);

    void BeginMesh();
    void EndMesh();
    /// Ends a pass that added to retained meshes, and applies the queued removals.
    void EndAlterRender();
    /// Draws the layer meshes: with the transform into an off-screen target, else by `RenderMeshGL`.
    void RenderMesh(const host::Matrix4& matrix);
    /// Draws the layer meshes on the screen, one unit a pixel; the transform is not used. The host's renderer maps
    /// the stored depths to its depth buffer itself, so there is no immediate-mode matrix or z scale to set here, and
    /// it always draws to the whole screen, so there is no viewport of (0, 0, screen width, screen height) to set.
    /// Every vertex sends its stored colour: a group without vertex colours stores white, which draws the same as
    /// sending none.
    void RenderMeshGL(const host::Matrix4& matrix);
    /// True when a material or a picture of the meshes has been disposed.
    bool CheckBrokenMesh() const;
    void Clear();

    /// A greater depth is nearer. `back` puts it behind all ordinary depths.
    void SetDepth(int depth, bool back);
    int GetDepthBack() const;
    /// Goes on in front of everything drawn in this frame.
    void SetDepthFront();
    void SetDepthLayer(int layer) { CurrentDepthLayer = layer; }
    int GetDepthLayer() const { return CurrentDepthLayer; }
    static constexpr int GetDepthMin() { return 1 - GetDepthMax(); }
    static constexpr int GetDepthMax() { return DEPTH_MAX / 2; }

    bool IsDynamic() const { return dynamic_; }
    bool IsOffscreen() const { return offscreen_ != nullptr; }
    bool IsLowDepth() const { return isLowDepth_; }
    Graphics& GetGraphics() const { return graphics_; }

    /// The stored depth of the next primitive; smaller is nearer.
    float CurrentDepth = MeshBuilder::Layer::DEPTH_MAX;
    int CurrentDepthLayer = 0;
    /// A removal has been queued since the last frame or alter pass ended.
    bool AlterStaticMesh = false;
    /// The non-empty layer meshes of the last frame, in drawing order. They are values listed afresh in each frame, so
    /// the list's size stands for `layerMeshesNum_` and there are no spare entries to reuse.
    std::vector<LayerMesh> layerMeshes_;
    Ref<MeshRecord> meshRecord_;
    std::vector<Ref<MeshRecord>> meshRecordList_;

private:
    template <class Predicate>
    void RemoveBuilders(Predicate shouldRemove);
    /// Drops the builders whose material or picture has been disposed.
    void RemoveInvalidMeshes();
    void DisposeRecords();
    void UpdateLayerMeshes();
    void DrawLayerMeshes(const host::Matrix4& matrix);
    bool UsesLowDepthScaling() const;

    Graphics& graphics_;
    Offscreen* offscreen_;
    bool dynamic_;
    bool isLowDepth_;
    float frontDepth_ = MeshBuilder::Layer::DEPTH_MAX;
    std::unordered_map<const Material*, Ref<MeshBuilder>> meshList_;
    /// By render queue; among equal queues the newest comes first. Each builder holds its material, so it stands for
    /// the pair of both.
    std::vector<Ref<MeshBuilder>> sortedMeshList_;
};

}  // namespace quorvel
