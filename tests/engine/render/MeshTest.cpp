/*
 * Checks triangle meshes in two ways: built-in primitives are generated and examined as a whole,
 * and a single hand-made triangle exercises the setters and the normal calculation. Both rest on
 * one winding rule, that the cross product of a triangle's first two edges, taken from its first
 * corner, points the way the face looks. The log is captured where a setter is expected to refuse
 * its input.
 */
#include "engine/render/Mesh.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

struct PrimitiveCase {
    PrimitiveType type;
    Vector3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheEngineSizeAndFacesOutwards) {
    const PrimitiveCase& c = GetParam();
    const auto mesh = Mesh::CreatePrimitive(c.type);
    EXPECT_EQ(mesh->name(), ToString(c.type));
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center.magnitude(), 0.0f, 1e-4f);

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const std::vector<int> triangles = mesh->triangles();
    ASSERT_EQ(n.size(), v.size());
    ASSERT_GT(triangles.size(), 0u);
    // The loop reads indices i to i + 2 in one go, so a count that is not a multiple of three has
    // to end the test here.
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], d = triangles[i + 2];
        const Vector3 face = Vector3::Cross(v[b] - v[a], v[d] - v[a]);
        // The cross product of a sliver is almost zero and has no usable direction, so the sign
        // check below could fail on it.
        if (face.sqrMagnitude() < 1e-12f) {
            continue; // pole slivers
        }
        // Only the sign matters, so neither vector is normalised. Summing the three corner normals
        // allows for smooth shading, where a single one may lean away from the face.
        EXPECT_GT(Vector3::Dot(face, n[a] + n[b] + n[d]), 0.0f) << "triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

TEST(MeshTest, QuadFacesMinusZAndPlaneFacesUp) {
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Quad)->normals().front(), Vector3::back);
    EXPECT_EQ(Mesh::GetPrimitive(PrimitiveType::Plane)->normals().front(), Vector3::up);
}

TEST(MeshTest, RefusesBrokenTriangleListsAndKeepsTheOldOnes) {
    LogCapture log;
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    // Two indices make no whole triangle, and index 3 lies beyond vertices 0 to 2. Each of these
    // calls logs one error and leaves the first list in place.
    mesh.SetTriangles({0, 1});
    mesh.SetTriangles({0, 1, 3});
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(mesh.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1), the direction expected
    // at the first corner.
    mesh.RecalculateNormals();
    // Clockwise seen from -z: the face looks towards -z.
    EXPECT_EQ(mesh.normals()[0], Vector3::back);
}

} // namespace
