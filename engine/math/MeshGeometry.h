#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

#include <utility>
#include <vector>

namespace engine {

// Triangle geometry: vertex positions, index lists (sub-meshes) and their bounds. A render
// mesh is one, with its vertex attributes beside it; colliders read the geometry without the
// rendering state.
class MeshGeometry {
public:
    MeshGeometry() = default;
    // One sub-mesh over the vertices, bounds computed. Throws std::invalid_argument for
    // indices that are not whole triangles over the vertices.
    MeshGeometry(std::vector<Vector3> vertices, std::vector<int> triangles);

    [[nodiscard]] const std::vector<Vector3>& vertices() const { return vertices_; }
    [[nodiscard]] int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Every sub-mesh's indices, one after the other.
    [[nodiscard]] std::vector<int> triangles() const;
    // A sub-mesh's indices (none for an index out of range).
    [[nodiscard]] const std::vector<int>& GetTriangles(int submesh) const;
    [[nodiscard]] int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);

    [[nodiscard]] const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();

protected:
    // For owners that keep per-vertex data in step with the positions.
    void ReplaceVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
    // Null when the list was taken; else why it was refused, and nothing changed.
    [[nodiscard]] const char* ReplaceTriangles(std::vector<int> triangles, int submesh,
                                               bool calculateBounds);
    // No vertices, empty sub-meshes (none unless keepSubMeshes), empty bounds.
    void ClearGeometry(bool keepSubMeshes);

private:
    std::vector<Vector3> vertices_;
    std::vector<std::vector<int>> submeshes_;
    Bounds bounds_;
};

} // namespace engine
