/*
 * Covers the scene queries: rays, sphere casts, overlaps, closest points, and the collection of
 * static shapes and triangles. Most tests place a few boxes along +z from the origin and cast
 * forward, so an expected distance is the centre's z minus half the box's depth. Many of them
 * query straight after creating or changing objects, without a step in between, and so rely on
 * queries seeing the current state of the colliders. Rules that vary by one setting, such as
 * capsule direction or trigger handling, are run from parameter tables.
 */
#include "engine/math/MeshGeometry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/StaticGeometry.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

class QueryTest : public physics_test::PhysicsFixture {};

// A 10 x 10 floor facing up: two triangles, clockwise seen from above.
std::shared_ptr<const engine::MeshGeometry> Floor() {
    // With a clockwise winding, Cross(b - a, c - a) points to the front. For the first triangle
    // that is (0,0,10) x (10,0,10) = (0,100,0), which is up.
    return std::make_shared<const engine::MeshGeometry>(
        std::vector<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
        std::vector<int>{0, 1, 2, 0, 2, 3});
}

TEST_F(QueryTest, RaycastReportsTheFirstHit) {
    engine::GameObject* wall = Box("Wall", Vector3(0, 0, 5));
    Box("Behind", Vector3(0, 0, 9));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // The wall's centre is at 5 and its half depth is 0.5, so its near face is at 4.5. The ray of
    // length 4 further down stops short of it.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, wall->GetComponent<engine::Collider>());
    EXPECT_EQ(hit.transform(), wall->transform());
    // The wall has no body, so the hit reports the wall's own transform and a null rigidbody.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back));
}

TEST_F(QueryTest, HitOnABodyChildReportsTheBodyTransform) {
    engine::GameObject* car = Create("Car");
    car->transform()->SetPosition(Vector3(0, 0, 5));
    auto* body = car->AddComponent<engine::Rigidbody>();
    // Kinematic, so the car stays where it was placed.
    body->SetIsKinematic(true);
    engine::GameObject* door = Box("Door", Vector3(0, 0, 5));
    door->transform()->SetParent(car->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, door->GetComponent<engine::Collider>());
    EXPECT_EQ(hit.rigidbody(), body);
    // The collider still names the part that was struck, while transform() gives the object that
    // carries the body. Callers looking for the whole car can use the latter.
    EXPECT_EQ(hit.transform(), car->transform());
}

TEST_F(QueryTest, NonAllocKeepsTheNearestThatFit) {
    for (int i = 0; i < 15; ++i) {
        // Boxes are created farthest first, from z = 30 down to z = 2. A query that simply kept
        // the first ten it came across would therefore return the wrong ones.
        Box("Box" + std::to_string(i), Vector3(0, 0, 2.0f + 2.0f * static_cast<float>(14 - i)));
    }
    std::array<RaycastHit, 10> buffer;
    int count = Physics::RaycastNonAlloc(Vector3::zero, Vector3::forward, buffer);
    EXPECT_EQ(count, 10);
    for (int i = 0; i < count; ++i) {
        // The tenth nearest box has its face at 19.5 and the eleventh at 21.5, so a limit of 21
        // separates the ten that must be kept from the rest.
        EXPECT_LT(buffer[static_cast<std::size_t>(i)].distance, 21.0f);
    }
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 15u);
}

TEST_F(QueryTest, AllHitsComeInAStableOrder) {
    for (int i = 0; i < 6; ++i) {
        // Creation order runs from far to near, the reverse of distance order, so the check below
        // can't pass on results sorted by distance. A depth of 0.5 keeps neighbours 1 m apart from
        // touching.
        Box("Box" + std::to_string(i), Vector3(0, 0, 10.0f - static_cast<float>(i)),
            Vector3(1, 1, 0.5f));
    }
    auto first = Physics::RaycastAll(Vector3::zero, Vector3::forward);
    auto second = Physics::RaycastAll(Vector3::zero, Vector3::forward);
    ASSERT_EQ(first.size(), 6u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].collider, second[i].collider);
        EXPECT_EQ(first[i].collider->name(), "Box" + std::to_string(i)); // creation order
    }
}

TEST_F(QueryTest, SwitchedCollidersKeepRegistrationOrderThroughCompaction) {
    // Enough switched off that their empty entries get dropped at the next query.
    std::vector<engine::Collider*> boxes;
    for (int i = 0; i < 100; ++i) {
        // The boxes run from z = 200 down to z = 2, all within reach of the 300 m rays below.
        boxes.push_back(
            Box("Box" + std::to_string(i), Vector3(0, 0, 200.0f - 2.0f * i), Vector3(1, 1, 0.5f))
                ->GetComponent<engine::Collider>());
    }
    for (int i = 0; i < 100; ++i) {
        // Keeps the multiples of 5, which leaves 20 boxes on and switches 80 off.
        if (i % 5 != 0) {
            boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
        }
    }
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward, 300.0f).size(), 20u);
    // Enabled again, they count as registered now: after the others, in the order enabled.
    for (const int i : {7, 3, 99}) {
        boxes[static_cast<std::size_t>(i)]->SetEnabled(true);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 100; i += 5) {
        expected.push_back("Box" + std::to_string(i));
    }
    for (const char* name : {"Box7", "Box3", "Box99"}) {
        expected.emplace_back(name);
    }
    // Runs the query twice, because the order must also hold for a query that follows another with
    // no change in between.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Physics::RaycastAll(Vector3::zero, Vector3::forward, 300.0f)) {
            names.push_back(hit.collider->name());
        }
        EXPECT_EQ(names, expected);
    }
    // The 20 boxes that stayed on plus the 3 switched on again. The static collection must agree
    // with what the rays see.
    EXPECT_EQ(engine::CollectStaticShapes(~0).size(), 23u);
    // Found by its place after the compaction moved it.
    boxes[95]->SetEnabled(false);
    expected.erase(std::find(expected.begin(), expected.end(), "Box95"));
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll(Vector3::zero, Vector3::forward, 300.0f)) {
        names.push_back(hit.collider->name());
    }
    EXPECT_EQ(names, expected);
}

// One row of the capsule table. The direction picks the long axis: 0 is x, 1 is y and 2 is z.
struct CapsuleCase {
    int direction;
    Vector3 origin; // ray along +x towards the capsule at the origin
    bool hits;
};

class CapsuleDirectionTest : public physics_test::PhysicsFixture,
                             public testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleDirectionTest, DirectionDecidesWhatTheCapsuleCovers) {
    engine::GameObject* pole = Create("Pole");
    auto* capsule = pole->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The capsule reaches 2 m from its centre along its axis and only 0.5 m across it. A ray
    // offset by 1.5 m therefore hits only if the offset lies along the axis.
    capsule->SetHeight(4.0f);
    // Steps once with the initial direction, so the change below has to update a collider that has
    // already been through a step.
    Simulate();
    capsule->SetDirection(GetParam().direction); // switched at run time
    EXPECT_EQ(Physics::Raycast(GetParam().origin, Vector3::right, 20.0f), GetParam().hits);
    RaycastHit hit;
    // The sphere widens the reach across the axis to just 0.6 m, still short of 1.5 m, so both
    // queries share one expected result.
    EXPECT_EQ(Physics::SphereCast(GetParam().origin, 0.1f, Vector3::right, hit, 20.0f),
              GetParam().hits);
}

// The two offsets are tried with both y and z as the axis, and the results swap. The last ray runs
// along the capsule's own axis.
INSTANTIATE_TEST_SUITE_P(Table, CapsuleDirectionTest,
                         testing::Values(CapsuleCase{1, Vector3(-10, 1.5f, 0), true},
                                         CapsuleCase{1, Vector3(-10, 0, 1.5f), false},
                                         CapsuleCase{2, Vector3(-10, 1.5f, 0), false},
                                         CapsuleCase{2, Vector3(-10, 0, 1.5f), true},
                                         CapsuleCase{0, Vector3(-10, 0, 0), true}));

// Pairs the global setting with the argument of a single query. Only UseGlobal lets the global
// setting decide; Collide and Ignore override it, as the last two rows show.
struct TriggerQueryCase {
    bool global;
    QueryTriggerInteraction query;
    bool hits;
};

class TriggerQueryTest : public physics_test::PhysicsFixture,
                         public testing::WithParamInterface<TriggerQueryCase> {};

TEST_P(TriggerQueryTest, TriggerRule) {
    Box("Zone", Vector3(0, 0, 5))->GetComponent<engine::Collider>()->SetIsTrigger(true);
    Physics::SetQueriesHitTriggers(GetParam().global);
    EXPECT_EQ(Physics::Raycast(Vector3::zero, Vector3::forward, 10.0f, Physics::AllLayers,
                               GetParam().query),
              GetParam().hits);
    // The overlap must follow the same rule as the ray, so its result is turned into a yes or no
    // and compared with the same expectation.
    EXPECT_EQ(!Physics::OverlapSphere(Vector3(0, 0, 5), 1.0f, Physics::AllLayers, GetParam().query)
                   .empty(),
              GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerQueryTest,
    testing::Values(TriggerQueryCase{true, QueryTriggerInteraction::UseGlobal, true},
                    TriggerQueryCase{false, QueryTriggerInteraction::UseGlobal, false},
                    TriggerQueryCase{false, QueryTriggerInteraction::Collide, true},
                    TriggerQueryCase{true, QueryTriggerInteraction::Ignore, false}));

TEST_F(QueryTest, UnboundedAndBrokenDistancesAreClamped) {
    Box("Far", Vector3(0, 0, 5000));
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, inf));
    // The far box's near face is at 5000 - 0.5. An infinite distance must give this finite,
    // correct result.
    EXPECT_NEAR(hit.distance, 4999.5f, 0.05f);
    // A NaN or negative distance, and a direction that is zero or holds a NaN, must end in no hit
    // rather than in an unlimited ray.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, nan));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, -1.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3(nan, 0, 1)));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
    EXPECT_TRUE(Physics::SphereCastAll(Vector3::zero, 0.5f, Vector3::forward, inf).size() == 1);
    EXPECT_TRUE(Physics::RaycastAll(Vector3::zero, Vector3::forward, nan).empty());
}

TEST_F(QueryTest, LayerMaskFiltersQueries) {
    Box("Near", Vector3(0, 0, 3))->SetLayer(8);
    Box("Far", Vector3(0, 0, 6))->SetLayer(9);
    RaycastHit hit;
    // A mask has one bit per layer, so 1 << 9 lets the ray pass through the nearer box on layer 8.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 20.0f, 1 << 9));
    EXPECT_EQ(hit.collider->name(), "Far");
    // The second argument is half the size: around z = 4.5 the box covers 2.5 to 6.5, which takes
    // in both boxes.
    auto found = Physics::OverlapBox(Vector3(0, 0, 4.5f), Vector3(1, 1, 2));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0, 4.5f), Vector3(1, 1, 2),
                                  engine::Quaternion::identity, 1 << 8)
                  .size(),
              1u);
}

// Between steps a query sees layers changed since the last one and leaves out colliders
// switched off, for a collider of its own and for a body's only collider alike.
TEST_F(QueryTest, RaysSeeLayerChangesAndSwitchedOffCollidersBeforeTheNextStep) {
    engine::GameObject* near = Box("Near", Vector3(0, 0, 3));
    engine::GameObject* body = Ball("Body", Vector3(0, 0, 6));
    // Kinematic so that gravity doesn't pull the ball out of the ray's path during the step.
    body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* far = Box("Far", Vector3(0, 0, 9));
    Step();
    // Names the first collider the ray meets under a mask, or "none". Each call queries afresh, so
    // it shows the state right after the last change.
    auto first = [](int mask) {
        RaycastHit hit;
        return Physics::Raycast(Vector3::zero, Vector3::forward, hit, 20.0f, mask)
                   ? hit.collider->name()
                   : std::string("none");
    };
    // The mask 1 is bit 0, the layer these objects have before SetLayer is called on them.
    EXPECT_EQ(first(1), "Near");
    near->SetLayer(9);
    body->SetLayer(9);
    EXPECT_EQ(first(1), "Far");
    EXPECT_EQ(first(1 << 9), "Near");
    near->GetComponent<engine::Collider>()->SetEnabled(false);
    EXPECT_EQ(first(1 << 9), "Body");
    body->GetComponent<engine::Collider>()->SetEnabled(false);
    far->SetLayer(9);
    // -1 has every bit set, so layers can't hide anything here. Far is reached only because both
    // colliders in front of it are switched off.
    EXPECT_EQ(first(-1), "Far");
}

TEST_F(QueryTest, SphereCastSkipsWhatItStartsInButSphereCastAllReportsIt) {
    Box("Start", Vector3(0, 0, 0));
    Box("Ahead", Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3::zero, 0.25f, Vector3::forward, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Ahead");
    // The sphere's centre stops one radius before the face: 4.5 - 0.25 = 4.25.
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    auto all = Physics::SphereCastAll(Vector3::zero, 0.25f, Vector3::forward, 10.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "Start");
    // An overlap at the start has no travel and no surface point to take a normal from, so it
    // reports distance 0 and a normal opposite to the cast direction.
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f);
    EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-5f);
}

TEST_F(QueryTest, OverlapAndCheckSphere) {
    Box("A", Vector3(0, 0, 0));
    Ball("B", Vector3(3, 0, 0))->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // The sphere reaches down to x = 0.2, inside the box whose face is at 0.5.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(1.2f, 0, 0), 1.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0, 5, 0), 1.0f));
    // Covers x from 0.3 to 2.7 on the axis, which overlaps the box's face at 0.5 and the ball's
    // surface at 2.5.
    auto both = Physics::OverlapSphere(Vector3(1.5f, 0, 0), 1.2f);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->name(), "A");
    EXPECT_EQ(both[1]->name(), "B");
    std::array<engine::Collider*, 1> one{};
    // Two colliders overlap, but the result is the number written, which the buffer limits to 1.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(1.5f, 0, 0), 1.2f, one), 1);
    EXPECT_EQ(Physics::OverlapCapsule(Vector3(0, 3, 0), Vector3(3, 3, 0), 0.5f).size(), 0u);
    // At height 1 with radius 0.6 the capsule reaches down to 0.4, below the tops of both shapes
    // at 0.5. The one before it stops at 2.5 and touches nothing.
    EXPECT_EQ(Physics::OverlapCapsule(Vector3(0, 1, 0), Vector3(3, 1, 0), 0.6f).size(), 2u);
}

TEST_F(QueryTest, MeshColliderIsHitFromItsFrontOnly) {
    engine::GameObject* floor = Create("Floor");
    auto* mesh = floor->AddComponent<engine::MeshCollider>();
    mesh->SetSharedMesh(Floor());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 3, 1), Vector3::down, hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    // The same spot from below with ample length: the ray meets the back of the triangle and
    // passes through.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, -3, 1), Vector3::up, 10.0f));
}

TEST_F(QueryTest, BallRestsOnAStaticMesh) {
    engine::GameObject* floor = Create("Floor");
    floor->AddComponent<engine::MeshCollider>()->SetSharedMesh(Floor());
    engine::GameObject* ball = Ball("Ball", Vector3(0.3f, 2, 0.2f));
    // Three seconds, ample for the 1.5 m drop and for settling. The centre then rests one radius
    // above the floor.
    Simulate(150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, ColliderBoundsAndClosestPoints) {
    engine::GameObject* crate = Box("Crate", Vector3(0, 1, 0), Vector3(2, 2, 2));
    crate->transform()->SetLocalScale(Vector3(2, 1, 1));
    auto* box = crate->GetComponent<engine::Collider>();
    // Size 2 times scale 2 gives 4 along x, so the box's faces are at x = -2 and x = 2. The
    // closest point and ray hit below depend on the same scaling.
    EXPECT_NEAR(box->bounds().size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(box->bounds().center.y, 1.0f, 1e-4f);
    Vector3 outside = box->ClosestPoint(Vector3(10, 1, 0));
    EXPECT_NEAR(outside.x, 2.0f, 1e-4f);
    Vector3 inside(0.5f, 1.2f, 0.1f);
    // A point inside the collider is its own closest point; it isn't moved out to the surface.
    EXPECT_EQ(box->ClosestPoint(inside), inside);
    auto* sphere = Ball("Ball", Vector3(0, 10, 0), 1.0f)->GetComponent<engine::Collider>();
    EXPECT_NEAR(sphere->ClosestPoint(Vector3(0, 20, 0)).y, 11.0f, 1e-4f);
    RaycastHit hit;
    EXPECT_TRUE(box->Raycast(engine::Ray(Vector3(-10, 1, 0), Vector3::right), hit, 100.0f));
    EXPECT_NEAR(hit.point.x, -2.0f, 1e-3f);
    // This ray would hit the crate, but a collider's own Raycast tests that collider alone, and
    // the ball sits far above.
    EXPECT_FALSE(sphere->Raycast(engine::Ray(Vector3(-10, 1, 0), Vector3::right), hit, 100.0f));
}

TEST_F(QueryTest, StaticShapesForTheNavigationBaker) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(10, 1, 10))->SetLayer(8);
    // Shares the requested layer and is left out for having a body: only the static ground may be
    // returned.
    Ball("Dynamic", Vector3(0, 3, 0))->SetLayer(8);
    Box("Zone", Vector3(0, 2, 0))->GetComponent<engine::Collider>()->SetIsTrigger(true);
    Box("OtherLayer", Vector3(0, 0, 20))->SetLayer(9);
    auto shapes = engine::CollectStaticShapes(1 << 8);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].type, engine::ColliderShapeType::Box);
    EXPECT_EQ(shapes[0].size, Vector3(10, 1, 10));
    EXPECT_EQ(shapes[0].collider->name(), "Ground");
}

// The parameter picks the shape: 0 is a box, 1 a sphere, and 2 to 4 a capsule whose direction is
// the parameter minus 2.
class StaticGeometryTest : public physics_test::PhysicsFixture,
                           public testing::WithParamInterface<int> {};

TEST_P(StaticGeometryTest, TrianglesFaceOutOfTheSolid) {
    const Vector3 centre(2, 1, -1);
    engine::GameObject* solid = Create("Solid");
    solid->transform()->SetPosition(centre);
    // An offset and a rotation make sure the triangles come out in world space; the comparison
    // with the centre below would go wrong if either were left out.
    solid->transform()->SetRotation(engine::Quaternion::Euler(10, 30, 0));
    switch (GetParam()) {
    case 0:
        solid->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 1, 2));
        break;
    case 1:
        solid->AddComponent<engine::SphereCollider>();
        break;
    default:
        solid->AddComponent<engine::CapsuleCollider>()->SetDirection(GetParam() - 2);
        break;
    }
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    engine::CollectStaticGeometry(Physics::AllLayers, vertices, indices);
    // A box is the coarsest of these shapes: 6 faces of 2 triangles make 12 triangles, or 36
    // indices.
    ASSERT_GE(indices.size(), 36u);
    ASSERT_EQ(indices.size() % 3, 0u);
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        Vector3 a = vertices[static_cast<std::size_t>(indices[i])];
        Vector3 b = vertices[static_cast<std::size_t>(indices[i + 1])];
        Vector3 c = vertices[static_cast<std::size_t>(indices[i + 2])];
        Vector3 normal = Vector3::Cross(b - a, c - a);
        // These solids are convex and contain their centre, so an outward normal makes a positive
        // dot product with the line from the centre to the triangle's middle. A flipped winding
        // turns the sign negative.
        EXPECT_GT(Vector3::Dot(normal, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
    }
}

// Box, sphere, and capsules along x, y and z.
INSTANTIATE_TEST_SUITE_P(Shapes, StaticGeometryTest, testing::Values(0, 1, 2, 3, 4));

} // namespace
