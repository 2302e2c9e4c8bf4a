/*
 * Builds a flat elliptic band as a mesh of paired outer and inner vertices joined by two triangles
 * per segment. Create makes a new object carrying such a mesh and a coloured material, while
 * Generate swaps a new mesh into an existing object. Both hand the numbers to GenerateGeometry,
 * which does the limiting, so callers may pass values out of range.
 */
#include "game/camera/RingPrimitive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Game::Character::Utils {

engine::GameObject* RingPrimitive::Create(float radiusA, float radiusB, float thickness,
                                          int segments, const engine::Color& color) {
    engine::GameObject* ring = engine::GameObject::Create("DebugRing");
    auto mesh = std::make_shared<engine::Mesh>();
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
    ring->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("VertexLit"));
    material->SetColor(color);
    ring->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    // Built facing down; turned over so the faces look up.
    ring->transform()->Rotate(engine::Vector3(180.0f, 0.0f, 0.0f));
    // The half turn belongs to the object and not to the mesh, so it still applies after Generate
    // replaces the geometry.
    return ring;
}

// Does nothing when the object is null or has no mesh filter. The material and the transform are
// left alone.
void RingPrimitive::Generate(engine::GameObject* obj, float radiusA, float radiusB, float thickness,
                             int segments) {
    if (obj == nullptr) {
        return;
    }
    auto* filter = obj->GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        return;
    }
    // A new mesh is filled instead of the current one, so anything else sharing the old mesh keeps
    // its shape.
    auto mesh = std::make_shared<engine::Mesh>();
    GenerateGeometry(*mesh, radiusA, radiusB, thickness, segments);
    filter->SetSharedMesh(std::move(mesh));
}

// radiusA is the half-width along x and radiusB along z; the thickness is taken inward from both.
void RingPrimitive::GenerateGeometry(engine::Mesh& mesh, float radiusA, float radiusB,
                                     float thickness, int segments) {
    const float a = std::clamp(radiusA, 0.0f, 100.0f);
    const float b = std::clamp(radiusB, 0.0f, 100.0f);
    const float t = std::clamp(thickness, 0.0f, 100.0f);
    // Three segments are the fewest that enclose an area.
    const int n = std::clamp(segments, 3, 100);
    mesh.Clear();
    if (2 * n > 60000) {
        engine::Log::Error("Too much vertices!");
    }
    std::vector<engine::Vector3> vertices(static_cast<std::size_t>(2 * n));
    // The normals point down in the mesh's own space; the half turn in Create brings them up.
    std::vector<engine::Vector3> normals(vertices.size(), engine::Vector3(0.0f, -1.0f, 0.0f));
    std::vector<engine::Vector2> uv(vertices.size());
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(6 * n));
    for (int i = 0; i < n; ++i) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float dx = std::sin(angle);
        const float dz = std::cos(angle);
        // Vertices lie in pairs, outer at 2i and inner at 2i + 1, and the index arithmetic below
        // depends on this layout.
        const auto outer = static_cast<std::size_t>(2 * i);
        vertices[outer] = engine::Vector3(a * dx, 0.0f, b * dz);
        // A thickness greater than a radius makes the factor negative, which puts the inner vertex
        // across the centre.
        vertices[outer + 1] = engine::Vector3((a - t) * dx, 0.0f, (b - t) * dz);
        // With radiusB at zero the ratio becomes 0 instead of dividing by zero, and the outer
        // texture coordinates fall on the centre, (0.5, 0.5).
        const float ratio = b != 0.0f ? a / b : 0.0f;
        uv[outer] = engine::Vector2(0.5f + ratio * 0.5f * dx, 0.5f + ratio * 0.5f * dz);
        uv[outer + 1] = engine::Vector2(0.5f + 0.5f * dx, 0.5f + 0.5f * dz);
        const int v = 2 * i;
        // The last segment joins back to the first pair: with three segments, i = 2 starts at
        // vertex 4 and connects to vertices 0 and 1.
        const bool last = i == n - 1;
        const int next = last ? 0 : v + 2;
        const int nextInner = last ? 1 : v + 3;
        // Each triangle is built facing up, then reversed (first two indices swapped).
        const int up[6] = {v, v + 1, nextInner, next, v, nextInner};
        // For the first segment the list 0, 1, 3, 2, 0, 3 is stored as the triangles 1, 0, 3 and
        // 0, 2, 3.
        for (int k = 0; k < 6; k += 3) {
            triangles.push_back(up[k + 1]);
            triangles.push_back(up[k]);
            triangles.push_back(up[k + 2]);
        }
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(triangles));
    // Needs the new vertices in place, so it comes after they are set.
    mesh.RecalculateBounds();
}

} // namespace Game::Character::Utils
