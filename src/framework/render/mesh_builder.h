// Gathers the primitives of one material into meshes, and records runs of them for later removal.
#pragma once

#include <span>
#include <vector>

#include "framework/render/rectangle.h"
#include "host/draw_types.h"
#include "host/mesh.h"
#include "runtime/runtime.h"

namespace quorvel {

class Material;
class MeshManager;
class MeshRecord;

namespace detail {

/// The first `count` entries of `array`; a count past its end throws IndexOutOfRangeException.
template <class Array>
auto FirstOf(Array& array, int count) {
    if (count > std::ssize(array)) ThrowIndexOutOfRange(count, std::ssize(array));
    return std::span(array).first(static_cast<size_t>(count));
}

}  // namespace detail

/// A primitive is `ReadyAddition`, its vertices and one index operation, or a single `AddQuad`. Indices count from the
/// primitive's first vertex. A builder outlives the frame: `Reset` keeps its storage.
class MeshBuilder {
public:
    static constexpr host::Color32 WHITE{255, 255, 255, 255};

    /// The geometry of one draw call. A group keeps no flag of change for the end of painting to clear: an alter pass
    /// applies the removals queued in every group and refills each one that holds indices.
    ///
    /// Each vertex holds its texture coordinates and colour beside its position, in the one form that the host draws,
    /// for the parallel `texcoords` and `colors`; without vertex colours it is white.
    class Group {
    public:
        static constexpr int VERTEX_MAX = 59999;
        static constexpr int INDEX_MAX = 54999;

        Group(MeshManager& meshMan, bool vertexColor) : vertexColor(vertexColor), meshMan_(meshMan) {
            mesh->MarkDynamic();
        }

        int GetVertexCount() const { return vertexCount; }
        int GetIndexCount() const { return indexCount; }
        /// The entries of `verticies` and `indicies` that count; those of a disposed group, which has no arrays,
        /// throw IndexOutOfRangeException.
        std::span<host::Vertex> Vertices() { return detail::FirstOf(verticies, vertexCount); }
        std::span<const host::Vertex> Vertices() const { return detail::FirstOf(verticies, vertexCount); }
        std::span<uint32_t> Indices() { return detail::FirstOf(indicies, indexCount); }
        std::span<const uint32_t> Indices() const { return detail::FirstOf(indicies, indexCount); }
        bool IsFull() const { return GetVertexCount() > VERTEX_MAX || GetIndexCount() > INDEX_MAX; }
        void Reset();

        /// Queues a position of `indicies`, and its vertex, for removal.
        void RemoveIndex(int index);
        /// Cuts out what is queued, and moves the runs of `records` along.
        void UpdateRemoveMesh(std::span<const Ref<MeshRecord>> records);

        /// Each as long as the builder's `CheckAndExpand` and index growth have made it, and kept so by `Reset`:
        /// entries from `vertexCount` and `indexCount` on are stale.
        std::vector<host::Vertex> verticies;
        std::vector<uint32_t> indicies;
        int vertexCount = 0;
        int indexCount = 0;
        /// Made with the group; null once the builder is disposed.
        Ref<host::Mesh> mesh = Make<host::Mesh>();
        /// The index list handed to `mesh`, reused from frame to frame.
        std::vector<uint32_t> triangles;
        /// Copied from the builder.
        bool vertexColor;
        /// The first vertex of the current primitive, from which its indices count.
        uint32_t head = 0;

    private:
        std::vector<uint32_t> CompactVertices();
        void MoveRuns(std::span<const Ref<MeshRecord>> records) const;

        /// The owning builder's manager, the one thing of the builder (`builder`) that a group uses.
        MeshManager& meshMan_;
        std::vector<int> removeIndicies_;
    };

    /// What was drawn in one depth layer. Higher layers are drawn later, over a cleared depth buffer. `Layer(mb,
    /// layer)` is the aggregate `{.layer, .groups}`, its first group made by the builder.
    struct Layer {
        /// The depth at which every frame starts.
        static constexpr int DEPTH_MAX = 1498976;

        const Ref<Group>& Current() const { return groups[currentGroup]; }
        int GetIndexCount() const;

        int layer = 0;
        std::vector<Ref<Group>> groups;
        size_t currentGroup = 0;
    };

    MeshBuilder(MeshManager& meshMan, bool vertexColor, Ref<Material> material);

    /// Starts a primitive, one depth step nearer than the last.
    void ReadyAddition();
    void AddVertex(const host::Vertex& vertex);
    void AddVertex(float x, float y, float z, host::Color32 color) { AddVertex({x, y, z, 0, 0, color}); }
    void AddVertex(float x, float y, float z, float u, float v, host::Color32 color) {
        AddVertex({x, y, z, u, v, color});
    }
    void AddVertex(const host::Vector3& p, host::Color32 color) { AddVertex({p.x, p.y, p.z, 0, 0, color}); }
    void AddVertex(const host::Vector3& p, float u, float v, host::Color32 color) {
        AddVertex({p.x, p.y, p.z, u, v, color});
    }
    void AddIndex(int index);
    void AddIndicies(std::span<const int> indices);
    /// The first `count` entries of `tris`; a count past its end throws IndexOutOfRangeException.
    void AddIndicies(std::span<const int> tris, int count);
    void AddTriangleIndicies();
    void AddQuadIndicies();
    /// The first two corners take the texture's edge `tv + th`, the other two `tv`.
    void AddQuad(std::span<const host::Vector3, 4> corners, float tu, float tv, float tw, float th,
                 host::Color32 color = WHITE);
    void AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th, host::Color32 color = WHITE);

    /// Fills the group's engine mesh from its arrays and returns it; null for no group.
    Ref<host::Mesh> ConvertMesh(const Ref<Group>& group);
    /// The layer's current group converted; null for no layer.
    Ref<host::Mesh> ConvertMesh(const Ref<Layer>& layer);
    /// The current group of the layer of that number converted; null when there is no such layer.
    Ref<host::Mesh> ConvertMesh(int layer);
    /// The engine mesh of that layer's current group as it stands; null when there is no such layer.
    Ref<host::Mesh> GetMesh(int layer) const;

    int GetTriangleCount() const;
    int GetVertexCount() const;
    bool HasVertexColor() const { return vertexColor_; }

    void Reset();
    /// Releases the engine meshes and drops the groups' arrays; the layers, the groups and their counts remain.
    void Dispose();
    /// True when the first group of the first layer that has one has no engine mesh.
    bool IsDisposed() const;

    /// While false, all primitives share one depth.
    static inline bool DepthStepEnable = true;

    MeshManager& meshMan;
    Ref<Material> material;
    /// The layers by number, in the order of their first use, which is the order in which a map by number that is
    /// only ever added to is walked.
    std::vector<Ref<Layer>> layers;
    /// The layer of the last primitive started.
    Ref<Layer> currentLayer;
    /// Counted frames in a row without a triangle.
    int emptyFrames = 0;
    /// The sum of the stored depth of every vertex since the last `Reset`; nothing reads it.
    float DepthTotal = 0;
    /// Stored depth units per unit of a vertex's own z, and how much nearer each primitive lies than the last.
    float DEPTH_SCALE;
    float DEPTH_STEP;

private:
    const Ref<Layer>& GetLayer(int number);
    /// Makes room in the current group for `add` more vertices: when it has too little, room for the request and half
    /// as many again as it holds. Indices grow likewise, by six more.
    void CheckAndExpand(int add);

    const Ref<Layer>* FindLayer(int number) const;

    bool vertexColor_;
    Ref<Group> group_;  ///< Where the current primitive goes.
};

/// The index runs that were appended while a recording bracket was open.
class MeshRecord : public Object {
public:
    /// Shared between combined records, so that all of them see it move or go. Each run holds its group beside its
    /// start and count, in place of the parallel lists `Groups` and `Indicies`.
    struct Run {
        Weak<MeshBuilder::Group> group;
        int start = 0;
        int count = 0;
    };

    void Add(const Ref<MeshBuilder::Group>& group, int index, int length);
    /// Queues the runs for removal and forgets them. False for a disposed record.
    bool Delete();
    /// Takes on the other record's runs as well.
    void Combine(const Ref<MeshRecord>& record);
    /// `record1` after it has absorbed `record2`; either may be null.
    static Ref<MeshRecord> Combine(const Ref<MeshRecord>& record1, const Ref<MeshRecord>& record2);
    void Dispose();

    const std::vector<Ref<Run>>& GetRuns() const { return runs_; }

private:
    std::vector<Ref<Run>> runs_;
    bool disposed_ = false;
};

}  // namespace quorvel
