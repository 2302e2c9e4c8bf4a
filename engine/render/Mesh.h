#pragma once

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/MeshGeometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The built-in shapes, in the engine's sizes: a unit cube, a sphere of radius 0.5, a capsule
// and a cylinder 2 high with radius 0.5 along y, a 10 x 10 plane facing up and a 1 x 1 quad
// facing -z, all centred on the origin.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// Triangle mesh data: the geometry (positions, sub-meshes, bounds) and the vertex attributes
// drawn with it. Meshes are assets shared between renderers, colliders and filters through
// std::shared_ptr; a collider takes one as its MeshGeometry. Setting triangles recomputes the
// bounds, so culling and queries never see stale ones.
class Mesh : public Object, public MeshGeometry {
public:
    Mesh() : Object("") {}
    explicit Mesh(std::string name) : Object(std::move(name)) {}

    // Vertex attributes of another length than the vertices are dropped, like the engine
    // resizing its buffers.
    void SetVertices(std::vector<Vector3> vertices);

    [[nodiscard]] const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    [[nodiscard]] const std::vector<Vector4>& tangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> tangents);
    [[nodiscard]] const std::vector<Vector2>& uv() const { return uv_; }
    void SetUV(std::vector<Vector2> uv);
    [[nodiscard]] const std::vector<Vector2>& uv2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> uv);
    [[nodiscard]] const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    // Replaces all sub-meshes by one. Index lists that are not whole triangles or that
    // reference missing vertices are refused with an error in the log.
    void SetTriangles(std::vector<int> triangles);
    void SetSubMeshCount(int count);
    bool SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds = true);
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    void Clear(bool keepVertexLayout = true);
    void MarkDynamic() { dynamic_ = true; }
    [[nodiscard]] bool isDynamic() const { return dynamic_; }
    [[nodiscard]] bool isReadable() const { return true; }
    // Moves on every change of the geometry or an attribute, so a GPU copy knows it is stale.
    [[nodiscard]] int changeCount() const { return changeCount_; }

    // A new mesh of the given shape (each call builds a fresh one; callers share it).
    [[nodiscard]] static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // One mesh per shape for the process, like the engine's built-in resources. Treat it as
    // read-only.
    [[nodiscard]] static const std::shared_ptr<Mesh>& GetPrimitive(PrimitiveType type);

private:
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    bool dynamic_ = false;
    int changeCount_ = 0;
};

[[nodiscard]] const char* ToString(PrimitiveType type);

} // namespace engine
