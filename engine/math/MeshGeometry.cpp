/*
 * Stores triangle index lists over one shared vertex array, with a bounding box around the
 * vertices. Index lists enter through ReplaceTriangles, which checks everything before it stores
 * anything; the constructor turns its error text into an exception. Replacing vertices rechecks
 * neither indices nor bounds, so owners have to bring those up to date themselves.
 */
#include "engine/math/MeshGeometry.h"

#include <cstddef>
#include <stdexcept>

namespace engine {

namespace {

// Outlives each call, so GetTriangles can return a reference to it for an index out of range.
const std::vector<int> kNoTriangles;

} // namespace

MeshGeometry::MeshGeometry(std::vector<Vector3> vertices, std::vector<int> triangles)
    : vertices_(std::move(vertices)) {
    // The sub-mesh has to exist first, or ReplaceTriangles would refuse index 0.
    SetSubMeshCount(1);
    if (const char* error = ReplaceTriangles(std::move(triangles), 0, true)) {
        throw std::invalid_argument(error);
    }
}

std::vector<int> MeshGeometry::triangles() const {
    std::vector<int> all;
    for (const auto& submesh : submeshes_) {
        all.insert(all.end(), submesh.begin(), submesh.end());
    }
    return all;
}

const std::vector<int>& MeshGeometry::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        return kNoTriangles;
    }
    return submeshes_[static_cast<std::size_t>(submesh)];
}

void MeshGeometry::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void MeshGeometry::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    // Vertices that no triangle uses still count.
    Vector3 low = vertices_.front();
    Vector3 high = vertices_.front();
    for (const Vector3& v : vertices_) {
        low = Vector3::Min(low, v);
        high = Vector3::Max(high, v);
    }
    bounds_.SetMinMax(low, high);
}

const char* MeshGeometry::ReplaceTriangles(std::vector<int> triangles, int submesh,
                                           bool calculateBounds) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        return "Failed setting triangles. Submesh index is out of bounds.";
    }
    if (triangles.size() % 3 != 0) {
        return "Failed setting triangles. The number of supplied triangle indices must be a "
               "multiple of 3.";
    }
    for (int index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            return "Failed setting triangles. Some indices are referencing out of bounds "
                   "vertices.";
        }
    }
    // Reached only after all checks, so a refused list leaves the old one intact.
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
    if (calculateBounds) {
        RecalculateBounds();
    }
    return nullptr;
}

void MeshGeometry::ClearGeometry(bool keepSubMeshes) {
    vertices_.clear();
    for (auto& submesh : submeshes_) {
        submesh.clear();
    }
    bounds_ = Bounds();
    if (!keepSubMeshes) {
        submeshes_.clear();
    }
}

} // namespace engine
