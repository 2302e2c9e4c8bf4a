/*
 * Checks the objects made by CreatePrimitive, first for their parts and then in use. One test
 * walks a table of primitive types and compares the name, mesh, material and collider of a fresh
 * object with what that type should have. The other scales and moves a plane, gives it a layer of
 * its own, and casts rays straight down around its edges to show that its collider follows the
 * transform.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {

using namespace engine;

class PrimitivesTest : public PhysicsFixture {};

TEST_F(PrimitivesTest, EachShapeGetsItsMeshTheDefaultMaterialAndItsCollider) {
    struct Case {
        PrimitiveType type;
        // The collider type is a template argument and can't be stored as data, so each row
        // carries a captureless lambda, which converts to this plain function pointer.
        bool (*hasCollider)(const GameObject&);
    };
    const Case cases[] = {
        {PrimitiveType::Sphere,
         [](const GameObject& o) { return o.GetComponent<SphereCollider>() != nullptr; }},
        {PrimitiveType::Capsule,
         [](const GameObject& o) { return o.GetComponent<CapsuleCollider>() != nullptr; }},
        {PrimitiveType::Cylinder,
         [](const GameObject& o) { return o.GetComponent<CapsuleCollider>() != nullptr; }},
        {PrimitiveType::Cube,
         [](const GameObject& o) { return o.GetComponent<BoxCollider>() != nullptr; }},
        {PrimitiveType::Plane,
         [](const GameObject& o) { return o.GetComponent<MeshCollider>() != nullptr; }},
        {PrimitiveType::Quad,
         [](const GameObject& o) { return o.GetComponent<MeshCollider>() != nullptr; }},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::CreatePrimitive(c.type);
        EXPECT_EQ(object->name(), ToString(c.type));
        // Asserts rather than expects, because the next line dereferences the result.
        ASSERT_NE(object->GetComponent<MeshFilter>(), nullptr);
        EXPECT_EQ(object->GetComponent<MeshFilter>()->sharedMesh(), Mesh::GetPrimitive(c.type));
        ASSERT_NE(object->GetComponent<MeshRenderer>(), nullptr);
        EXPECT_EQ(object->GetComponent<MeshRenderer>()->sharedMaterial(),
                  Material::GetDefaultMaterial());
        EXPECT_TRUE(c.hasCollider(*object)) << ToString(c.type);
        // Counting through the base class catches an extra collider of another type, which the
        // check above would let pass.
        EXPECT_EQ(object->GetComponents<Collider>().size(), 1u) << ToString(c.type);
    }
}

TEST_F(PrimitivesTest, AScaledPlaneOnItsLayerIsHitDownwardInsideItsCornersOnly) {
    // A map plane of 300 x 200 m: the 10 x 10 plane scaled by (w / 10, 1, h / 10).
    constexpr float width = 300.0f;
    constexpr float height = 200.0f;
    constexpr int layer = 21;
    GameObject* plane = GameObject::CreatePrimitive(PrimitiveType::Plane);
    plane->SetLayer(layer);
    plane->transform()->SetPosition({50.0f, 2.0f, -20.0f});
    // Gives a scale of (30, 1, 20). Around the centre (50, -20) the plane then covers x from -100
    // to 200 and z from -120 to 80.
    plane->transform()->SetLocalScale({width / 10.0f, 1.0f, height / 10.0f});
    // Something else under the plane, on another layer, that the mask must skip.
    GameObject* floor = GameObject::CreatePrimitive(PrimitiveType::Cube);
    floor->transform()->SetPosition({50.0f, -5.0f, -20.0f});
    floor->transform()->SetLocalScale({1000.0f, 1.0f, 1000.0f});
    Simulate();

    struct Probe {
        float x, z;
        bool hit;
    };
    // The corner probes lie 1 m inside the edges and the misses 1 m outside, such as x = 199
    // against x = 201, so a wrong scale or offset shows up.
    const Probe probes[] = {
        {50.0f, -20.0f, true},   {-99.0f, -119.0f, true},  {199.0f, 79.0f, true},
        {-99.0f, 79.0f, true},   {-101.0f, -20.0f, false}, {201.0f, -20.0f, false},
        {50.0f, -121.0f, false}, {50.0f, 81.0f, false},
    };
    for (const Probe& p : probes) {
        RaycastHit hit;
        const bool found =
            Physics::Raycast({p.x, 1000.0f, p.z}, Vector3::down, hit, Mathf::Infinity, 1 << layer);
        // The cube below spans all the probes, so a ray that misses the plane would still hit
        // something if the layer mask were ignored.
        EXPECT_EQ(found, p.hit) << p.x << ", " << p.z;
        if (found) {
            EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
        }
    }
}

} // namespace physics_test
