/*
 * Supplies the navigation tests with box-shaped build sources, helpers that measure paths, and a
 * fixture that bakes sources into a live mesh. A test passes the results of Box(), Floor() and
 * Wall() to Bake(), which builds the data, registers it with the static NavMesh and keeps the id
 * for later removal.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshPath.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace navtest {

using engine::NavMeshBuildSource;
using engine::NavMeshBuildSourceShape;
using engine::Vector3;

inline NavMeshBuildSource Box(const Vector3& center, const Vector3& size, int area = 0,
                              float yaw = 0.0f) {
    NavMeshBuildSource source;
    source.shape = NavMeshBuildSourceShape::Box;
    // The scale stays at one, so the size is taken in metres as given. The yaw is in degrees about
    // the vertical axis through the centre.
    source.transform =
        engine::Matrix4x4::TRS(center, engine::Quaternion::Euler(0.0f, yaw, 0.0f), Vector3::one);
    source.size = size;
    source.area = area;
    return source;
}

// A 40 x 40 m floor whose top is at y = 0.
inline NavMeshBuildSource Floor(float size = 40.0f) {
    return Box({0.0f, -0.5f, 0.0f}, {size, 1.0f, size});
}

// A wall across x = 0 from z = -10 to z = 10, 3 m high.
inline NavMeshBuildSource Wall() {
    return Box({0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 20.0f});
}

inline float PathLength(const std::vector<Vector3>& corners) {
    // Starts at the second corner, so an empty list or a single corner gives 0.
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

// Whether a polyline passes through the rectangle [minX, maxX] x [minZ, maxZ].
inline bool Crosses(const std::vector<Vector3>& corners, float minX, float maxX, float minZ,
                    float maxZ) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // Tests 201 points on each segment instead of an exact intersection: on a 10 m segment
        // they are 5 cm apart, so a shorter clip of a corner can slip through. Height is ignored,
        // and a point exactly on the border counts as outside.
        for (int s = 0; s <= 200; ++s) {
            const Vector3 p = Vector3::Lerp(corners[i - 1], corners[i], s / 200.0f);
            if (p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ) {
                return true;
            }
        }
    }
    return false;
}

// A world with a navigation mesh baked from hand-made sources.
class NavFixture : public testing_support::SceneFixture {
protected:
    void Bake(std::vector<NavMeshBuildSource> sources,
              const engine::NavMeshBuildSettings& settings = {}) {
        auto data = engine::NavMeshBuilder::BuildNavMeshData(settings, sources);
        // A failed assertion leaves Bake() but not the test that called it, and dataId_ then keeps
        // its old value.
        ASSERT_NE(data, nullptr);
        dataId_ = engine::NavMesh::AddNavMeshData(data);
    }

    engine::GameObject* At(const Vector3& position, const char* name = "Object") {
        engine::GameObject* object = Create(name);
        object->transform()->SetPosition(position);
        return object;
    }

    // The id of the mesh added last. A second Bake() overwrites it without removing the earlier
    // mesh.
    int dataId_ = 0;
};

} // namespace navtest
