// Meshes: vertices and a triangle list that the renderer draws in one call, kept to be filled again in later frames.
#pragma once

#include <span>
#include <vector>

#include "host/draw_types.h"
#include "runtime/misuse.h"

namespace host {

/// A mesh of one submesh, number 0. Each vertex holds its position, texture coordinates and colour together, so the
/// positions, UVs and colours are set in one call. A mesh without colours holds white in their place, which draws as
/// none would.
class Mesh {
public:
    /// Says the mesh is filled again often. The renderer reads a mesh's arrays at each draw, so nothing changes.
    void MarkDynamic() { dynamic_ = true; }
    bool IsDynamic() const { return dynamic_; }

    /// Empties the vertices and the triangle list, and the mesh has no colours; their storage is kept for the next
    /// fill.
    void Clear() {
        vertices_.clear();
        triangles_.clear();
        hasColors_ = false;
    }

    /// The positions and UVs, and the colours too when `withColors`.
    void SetVertices(std::span<const Vertex> vertices, bool withColors) {
        vertices_.assign(vertices.begin(), vertices.end());
        if (!withColors) {
            for (Vertex& vertex : vertices_) {
                vertex.color = Color32{255, 255, 255, 255};
            }
        }
        hasColors_ = withColors;
    }
    /// `submesh` must be 0.
    void SetTriangles(std::span<const uint32_t> triangles, int submesh) {
        quorvel::CheckIndex(submesh, 1);
        triangles_.assign(triangles.begin(), triangles.end());
    }

    std::span<const Vertex> GetVertices() const { return vertices_; }
    std::span<const uint32_t> GetTriangles() const { return triangles_; }
    bool HasColors() const { return hasColors_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> triangles_;
    bool dynamic_ = false;
    bool hasColors_ = false;
};

}  // namespace host
