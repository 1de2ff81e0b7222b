#include "framework/render/mesh_builder.h"

#include <algorithm>

#include "framework/render/mesh_manager.h"

namespace quorvel {
namespace {

/// Stored depth units per unit of a vertex's own z. The screen and shallow depth buffers need the coarse scale.
constexpr float DEPTH_SCALE_COARSE = 1024;
constexpr float DEPTH_SCALE_FINE = 1.5f;
/// How much nearer each primitive lies than the last, in units of z.
constexpr float Z_STEP = 0.105f;

}  // namespace

void MeshBuilder::Group::Reset() {
    vertexCount = 0;
    indexCount = 0;
    head = 0;
    // Removals queued in the last frame would otherwise cut whatever primitives this frame puts at their positions.
    removeIndicies_.clear();
}

void MeshBuilder::Group::RemoveIndex(int index) {
    // A position outside the indices would be read past their end when the removals are applied.
    CheckIndex(index, GetIndexCount());
    removeIndicies_.push_back(index);
    meshMan_.AlterStaticMesh = true;
}

void MeshBuilder::Group::UpdateRemoveMesh(std::span<const Ref<MeshRecord>> records) {
    if (removeIndicies_.empty()) return;
    std::ranges::sort(removeIndicies_);
    // Guards against a position queued twice, which would stop the walk below at its second copy and keep every later
    // removal.
    removeIndicies_.erase(std::unique(removeIndicies_.begin(), removeIndicies_.end()), removeIndicies_.end());

    const std::vector<uint32_t> newNumbers = CompactVertices();
    MoveRuns(records);

    const std::span<uint32_t> indices = Indices();
    int kept = 0;
    auto nextRemoved = removeIndicies_.begin();
    for (int position = 0; position < std::ssize(indices); ++position) {
        if (nextRemoved != removeIndicies_.end() && *nextRemoved == position) {
            ++nextRemoved;
        } else {
            indices[kept++] = At(newNumbers, indices[position]);
        }
    }
    indexCount = kept;
    removeIndicies_.clear();
}

/// Drops the vertices of the queued indices, and returns the new number of every vertex that stays.
std::vector<uint32_t> MeshBuilder::Group::CompactVertices() {
    const std::span<host::Vertex> vertices = Vertices();
    const std::span<const uint32_t> indices = Indices();
    std::vector<bool> removed(vertices.size());
    for (const int position : removeIndicies_) {
        At(removed, indices[position]) = true;
    }
    // Guards against an out-of-bounds read: a kept index that names a removed vertex takes vertex 0, as -1 would point
    // past the vertices that the renderer reads.
    std::vector<uint32_t> newNumbers(vertices.size());
    uint32_t kept = 0;
    for (size_t vertex = 0; vertex < vertices.size(); ++vertex) {
        if (removed[vertex]) continue;
        vertices[kept] = vertices[vertex];
        newNumbers[vertex] = kept++;
    }
    vertexCount = static_cast<int>(kept);
    return newNumbers;
}

void MeshBuilder::Group::MoveRuns(std::span<const Ref<MeshRecord>> records) const {
    // One slot per position: a later run with the same start takes the slot, and a run that starts past the end
    // belongs to nothing that is left.
    std::vector<MeshRecord::Run*> slots(static_cast<size_t>(GetIndexCount()));
    for (const Ref<MeshRecord>& record : records) {
        for (const Ref<MeshRecord::Run>& run : record->GetRuns()) {
            if (run->group != this || run->start >= GetIndexCount()) continue;
            At(slots, run->start) = run.Get();
        }
    }
    // Dropping the slots of the queued positions, the runs left take their slot's new number as their start.
    int slot = 0;
    auto nextRemoved = removeIndicies_.begin();
    for (int position = 0; position < GetIndexCount(); ++position) {
        if (nextRemoved != removeIndicies_.end() && *nextRemoved == position) {
            ++nextRemoved;
            continue;
        }
        if (MeshRecord::Run* run = slots[position]) run->start = slot;
        ++slot;
    }
}

int MeshBuilder::Layer::GetIndexCount() const {
    int count = 0;
    for (const Ref<Group>& group : groups) {
        count += group->GetIndexCount();
    }
    return count;
}

MeshBuilder::MeshBuilder(MeshManager& owner, bool vertexColor, Ref<Material> drawnWith)
    : meshMan(owner),
      material(std::move(drawnWith)),
      DEPTH_SCALE(owner.IsOffscreen() && !owner.IsLowDepth() ? DEPTH_SCALE_FINE : DEPTH_SCALE_COARSE),
      DEPTH_STEP(DEPTH_SCALE * Z_STEP),
      vertexColor_(vertexColor) {
    group_ = GetLayer(0)->Current();
    Reset();
}

const Ref<MeshBuilder::Layer>* MeshBuilder::FindLayer(int number) const {
    for (const Ref<Layer>& layer : layers) {
        if (layer->layer == number) return &layer;
    }
    return nullptr;
}

const Ref<MeshBuilder::Layer>& MeshBuilder::GetLayer(int number) {
    if (const Ref<Layer>* layer = FindLayer(number)) return *layer;
    return layers.emplace_back(Make<Layer>(Layer{.layer = number, .groups = {Make<Group>(meshMan, vertexColor_)}}));
}

void MeshBuilder::ReadyAddition() {
    currentLayer = GetLayer(meshMan.CurrentDepthLayer);
    Layer& layer = *currentLayer;
    if (layer.Current()->IsFull()) {
        ++layer.currentGroup;
        if (layer.currentGroup == layer.groups.size()) layer.groups.push_back(Make<Group>(meshMan, vertexColor_));
    }
    if (DepthStepEnable) meshMan.CurrentDepth -= DEPTH_STEP;
    group_ = layer.Current();
    group_->head = static_cast<uint32_t>(group_->GetVertexCount());
}

namespace {

/// Replaces `array` by one of `length` entries, with its whole contents copied over.
template <class T>
void Regrow(std::vector<T>& array, size_t length) {
    std::vector<T> grown;
    grown.reserve(length);
    grown.assign(array.begin(), array.end());
    grown.resize(length);
    array = std::move(grown);
}

}  // namespace

void MeshBuilder::CheckAndExpand(int add) {
    Group& group = *group_;
    const int count = group.vertexCount;
    if (std::ssize(group.verticies) < count + add)
        Regrow(group.verticies, static_cast<size_t>(add + count + count / 2));
}

void MeshBuilder::AddVertex(const host::Vertex& vertex) {
    CheckAndExpand(1);
    host::Vertex& stored = group_->verticies[group_->vertexCount++];
    stored = vertex;
    stored.z = DEPTH_SCALE * vertex.z + meshMan.CurrentDepth;
    if (!vertexColor_) stored.color = WHITE;
    DepthTotal += stored.z;
}

void MeshBuilder::AddIndex(int index) {
    AddIndicies({&index, 1});
}

void MeshBuilder::AddIndicies(std::span<const int> indices) {
    Group& group = *group_;
    const int count = group.indexCount;
    const auto add = static_cast<int>(indices.size());
    if (std::ssize(group.indicies) < count + add)
        Regrow(group.indicies, static_cast<size_t>(count + add + count / 2 + 6));
    if (meshMan.meshRecord_) {
        meshMan.meshRecord_->Add(group_, count, add);
    }
    for (const int index : indices) {
        group.indicies[group.indexCount++] = group.head + static_cast<uint32_t>(index);
    }
}

void MeshBuilder::AddIndicies(std::span<const int> tris, int count) {
    // Checked before anything is stored: a run recorded over indices never written would cut out the next
    // primitive's, and a negative count, which takes no entry, would shrink the list.
    if (count > std::ssize(tris)) ThrowIndexOutOfRange(std::ssize(tris), std::ssize(tris));
    AddIndicies(tris.first(static_cast<size_t>(std::max(count, 0))));
}

void MeshBuilder::AddTriangleIndicies() {
    AddIndicies(std::array{0, 1, 2});
}

void MeshBuilder::AddQuadIndicies() {
    AddIndicies(std::array{0, 1, 2, 0, 2, 3});
}

void MeshBuilder::AddQuad(std::span<const host::Vector3, 4> corners, float tu, float tv, float tw, float th,
                          host::Color32 color) {
    ReadyAddition();
    CheckAndExpand(4);
    AddVertex({corners[0].x, corners[0].y, corners[0].z, tu, tv + th, color});
    AddVertex({corners[1].x, corners[1].y, corners[1].z, tu + tw, tv + th, color});
    AddVertex({corners[2].x, corners[2].y, corners[2].z, tu + tw, tv, color});
    AddVertex({corners[3].x, corners[3].y, corners[3].z, tu, tv, color});
    AddQuadIndicies();
}

void MeshBuilder::AddQuad(const RectangleF& dst, float tu, float tv, float tw, float th, host::Color32 color) {
    const std::array<host::Vector3, 4> corners = {
        {{dst.left, dst.top}, {dst.right, dst.top}, {dst.right, dst.bottom}, {dst.left, dst.bottom}}};
    AddQuad(corners, tu, tv, tw, th, color);
}

Ref<host::Mesh> MeshBuilder::ConvertMesh(const Ref<Group>& group) {
    if (!group) return nullptr;
    const std::span<const uint32_t> indices = group->Indices();
    group->triangles.assign(indices.begin(), indices.end());
    host::Mesh& mesh = *group->mesh;
    mesh.Clear();
    // The whole array, stale entries past the count included: no index refers to them.
    mesh.SetVertices(group->verticies, group->vertexColor);
    mesh.SetTriangles(group->triangles, 0);
    return group->mesh;
}

Ref<host::Mesh> MeshBuilder::ConvertMesh(const Ref<Layer>& layer) {
    return layer ? ConvertMesh(layer->Current()) : nullptr;
}

Ref<host::Mesh> MeshBuilder::ConvertMesh(int layer) {
    const Ref<Layer>* found = FindLayer(layer);
    return found ? ConvertMesh(*found) : nullptr;
}

Ref<host::Mesh> MeshBuilder::GetMesh(int layer) const {
    const Ref<Layer>* found = FindLayer(layer);
    return found ? (*found)->Current()->mesh : nullptr;
}

void MeshBuilder::Dispose() {
    for (const Ref<Layer>& layer : layers) {
        for (const Ref<Group>& group : layer->groups) {
            group->mesh = nullptr;
            group->verticies = {};
            group->indicies = {};
            group->triangles = {};
        }
    }
}

bool MeshBuilder::IsDisposed() const {
    for (const Ref<Layer>& layer : layers) {
        if (!layer->groups.empty()) return !layer->groups.front()->mesh;
    }
    return false;
}

int MeshBuilder::GetTriangleCount() const {
    int indexCount = 0;
    for (const Ref<Layer>& layer : layers) {
        indexCount += layer->GetIndexCount();
    }
    return indexCount / 3;
}

int MeshBuilder::GetVertexCount() const {
    int count = 0;
    for (const Ref<Layer>& layer : layers) {
        for (const Ref<Group>& group : layer->groups) {
            count += group->GetVertexCount();
        }
    }
    return count;
}

void MeshBuilder::Reset() {
    for (const Ref<Layer>& layer : layers) {
        for (const Ref<Group>& group : layer->groups) {
            group->Reset();
        }
        // Each frame fills from the first group again: resuming in the last one used would give a frame that
        // overflows a group one more group, kept empty with its storage, every frame, so memory grew without end.
        layer->currentGroup = 0;
    }
    DepthTotal = 0;
}

void MeshRecord::Add(const Ref<MeshBuilder::Group>& group, int index, int length) {
    if (!disposed_) runs_.push_back(Make<Run>(Run{group, index, length}));
}

bool MeshRecord::Delete() {
    if (disposed_) return false;
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
        const Ref<Run>& run = *it;
        // Cutting the link keeps the records that share this run from removing it a second time.
        const Ref<MeshBuilder::Group> group = std::exchange(run->group, nullptr);
        if (!group) continue;
        for (int offset = 0; offset < run->count; ++offset) {
            group->RemoveIndex(run->start + offset);
        }
    }
    runs_.clear();
    return true;
}

void MeshRecord::Combine(const Ref<MeshRecord>& record) {
    disposed_ = false;
    if (!record) return;
    // A copy first: a record combined with itself takes its own runs a second time.
    const std::vector<Ref<Run>> runs = record->runs_;
    runs_.insert(runs_.end(), runs.begin(), runs.end());
}

Ref<MeshRecord> MeshRecord::Combine(const Ref<MeshRecord>& record1, const Ref<MeshRecord>& record2) {
    if (!record1) return record2;
    if (record2) record1->Combine(record2);
    return record1;
}

void MeshRecord::Dispose() {
    runs_.clear();
    disposed_ = true;
}

}  // namespace quorvel
