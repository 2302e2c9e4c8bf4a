/*
 * Builds small meshes from vertices and an index list, then checks the stored triangles, the
 * bounds and the index lists that the constructor refuses.
 */
#include "engine/math/MeshGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// One corner is raised to y = 1, so the bounds have a height to check.
const std::vector<Vector3> kCorners{{-1, 0, -2}, {-1, 0, 2}, {3, 1, 2}, {3, 0, -2}};

TEST(MeshGeometryTest, TakesWholeTrianglesAndBoundsThem) {
    const MeshGeometry quad(kCorners, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(quad.subMeshCount(), 1);
    EXPECT_EQ(quad.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(quad.bounds().min(), Vector3(-1, 0, -2));
    EXPECT_EQ(quad.bounds().max(), Vector3(3, 1, 2));
    // Asking for a submesh past the last gives an empty list, not an exception.
    EXPECT_TRUE(quad.GetTriangles(1).empty());
}

TEST(MeshGeometryTest, RefusesIndexListsThatAreNotTrianglesOverItsVertices) {
    // The three cases are an incomplete triangle, an index one past the last vertex and a negative
    // index.
    EXPECT_THROW(MeshGeometry(kCorners, {0, 1}), std::invalid_argument);
    EXPECT_THROW(MeshGeometry(kCorners, {0, 1, 4}), std::invalid_argument);
    EXPECT_THROW(MeshGeometry(kCorners, {0, -1, 2}), std::invalid_argument);
}

} // namespace
} // namespace engine
