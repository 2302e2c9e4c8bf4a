/*
 * Builds a ribbon mesh along the route handed to SetPositions. Each route point becomes a left and
 * a right vertex in GetVertices, and each pair of neighbouring points becomes two triangles in
 * GetTriangles; both read positions, which SetPositions fills first. StartOnce makes the mesh
 * once, and later routes reuse it.
 */
#include "game/city/AdvancedGPSRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cstddef>

using engine::Vector3;

namespace Game::GPS {

void AdvancedGPSRenderer::Start() {
    StartOnce();
}

void AdvancedGPSRenderer::StartOnce() {
    // SetPositions may come before Start, so both call this and the first one does the work.
    if (started) {
        return;
    }
    started = true;
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (meshRenderer && Material) {
        meshRenderer->SetSharedMaterial(Material);
        Material->SetColor(Color);
    }
    mesh = std::make_shared<engine::Mesh>("GPS Ribbon");
    mesh->MarkDynamic();
    if (auto* filter = GetComponent<engine::MeshFilter>()) {
        filter->SetSharedMesh(mesh);
    }
    // Vertices are world positions.
    transform()->SetPosition(Vector3::zero);
    // Two vertices a point and six indices a segment: 60 points take 120 vertices and 354 indices.
    verticesArray.assign(2 * DefaultPathLenght, nullVector);
    trianglesArray.assign(6 * DefaultPathLenght - 6, 0);
}

void AdvancedGPSRenderer::SetPositions(const std::vector<Vector3>* newPositions) {
    StartOnce();
    if (newPositions == nullptr) {
        if (meshRenderer) {
            meshRenderer->SetEnabled(false);
        }
        return;
    }
    // Null hides the ribbon, while too short a route leaves it as it was.
    if (newPositions->size() < 2) {
        engine::Log::Error("Less than two positions");
        return;
    }
    if (meshRenderer) {
        meshRenderer->SetEnabled(true);
    }
    positions = *newPositions;
    const int count = static_cast<int>(positions.size());
    // A growing route needs its vertices before the indices that reach them.
    if (oldVertexCount < count) {
        mesh->SetVertices(GetVertices());
        mesh->SetTriangles(GetTriangles());
    } else {
        mesh->SetTriangles(GetTriangles());
        mesh->SetVertices(GetVertices());
    }
    mesh->RecalculateBounds();
    mesh->SetUV(std::vector<engine::Vector2>(mesh->vertices().size()));
    mesh->RecalculateNormals();
    // Counts route points, not vertices, and decides the upload order for the next route.
    oldVertexCount = count;
}

Vector3 AdvancedGPSRenderer::GetDirOfOffset(const Vector3& first, const Vector3& second) {
    // Raising the second point only supplies a vertical direction: the product comes to (-2dz, 0,
    // 2dx), so any slope drops out. Travel along +z gives (-1, 0, 0).
    return Vector3::Cross(second - first, (second + Vector3(0, 2, 0)) - first).normalized();
}

Vector3 AdvancedGPSRenderer::GetDirOfOffset(const Vector3& first, const Vector3& second,
                                            const Vector3& third) {
    // Two equal points have no direction between them, so the other segment decides.
    if (first == second) {
        return GetDirOfOffset(second, third);
    }
    if (second == third) {
        return GetDirOfOffset(first, second);
    }
    const Vector3 f(first.x, 0, first.z);
    const Vector3 s(second.x, 0, second.z);
    const Vector3 t(third.x, 0, third.z);
    // From (0, 0, 0) by (0, 0, 10) to (10, 0, 10) the sum is (0, 0, 1) + (-1, 0, 0), which points
    // to the outer corner. On a straight run the two cancel out, and the plain left offset is
    // used.
    const Vector3 bisector = ((s - f).normalized() + (s - t).normalized()).normalized();
    if (bisector == Vector3::zero) {
        return GetDirOfOffset(f, s);
    }
    return bisector;
}

bool AdvancedGPSRenderer::IsRightTurn(const Vector3& dirOfBisec, const Vector3& first,
                                      const Vector3& second) {
    // On a right turn the outer side is the left one, so the bisector agrees with the left offset.
    return Vector3::Dot(GetDirOfOffset(first, second), dirOfBisec) > 0.0f;
}

const std::vector<Vector3>& AdvancedGPSRenderer::GetVertices() {
    const std::size_t n = positions.size();
    if (verticesArray.size() < 2 * n) {
        verticesArray.assign(2 * n + 20, nullVector);
    }
    const float w = Width * 0.5f;
    const auto put = [this](std::size_t i, const Vector3& left, const Vector3& right) {
        verticesArray[2 * i] = Vector3(left.x, Y, left.z);
        verticesArray[2 * i + 1] = Vector3(right.x, Y, right.z);
    };
    if (n >= 2) {
        const Vector3 first = GetDirOfOffset(positions[0], positions[1]) * w;
        put(0, positions[0] + first, positions[0] - first);
        // Measured backwards, so it points to the right of the travel and the signs below are
        // swapped.
        const Vector3 last = GetDirOfOffset(positions[n - 1], positions[n - 2]) * w;
        put(n - 1, positions[n - 1] - last, positions[n - 1] + last);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const Vector3 dir = GetDirOfOffset(positions[i - 1], positions[i], positions[i + 1]);
            const Vector3 off = dir * w;
            float sign = IsRightTurn(dir, positions[i - 1], positions[i]) ? -1.0f : 1.0f;
            // With the first two points equal, IsRightTurn compares against a zero vector and
            // answers false, though dir is already the left offset.
            if (i == 1 && positions[0] == positions[1]) {
                sign = -1.0f;
            }
            put(i, positions[i] - off * sign, positions[i] + off * sign);
        }
    }
    for (std::size_t i = 2 * n; i < verticesArray.size(); ++i) {
        verticesArray[i] = nullVector;
    }
    return verticesArray;
}

const std::vector<int>& AdvancedGPSRenderer::GetTriangles() {
    const int n = static_cast<int>(positions.size());
    const std::size_t needed = n > 0 ? static_cast<std::size_t>(6 * n - 6) : 0;
    if (trianglesArray.size() < needed) {
        trianglesArray.assign(static_cast<std::size_t>(6 * n + 48), 0);
    }
    std::size_t entry = 0;
    for (int k = 0; k + 1 < n; ++k) {
        // Point k owns vertices 2k on the left and 2k + 1 on the right. Segment 0 gives 3, 1, 0
        // and 3, 0, 2, both clockwise from above, so they face the same way.
        for (const int index : {2 * k + 3, 2 * k + 1, 2 * k, 2 * k + 3, 2 * k, 2 * k + 2}) {
            trianglesArray[entry++] = index;
        }
    }
    for (; entry < trianglesArray.size(); ++entry) {
        trianglesArray[entry] = 0;
    }
    return trianglesArray;
}

} // namespace Game::GPS
