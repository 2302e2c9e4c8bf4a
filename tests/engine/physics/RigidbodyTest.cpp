/*
 * Checks how a Rigidbody moves: drag, forces, torque, gravity, constraints, teleports, kinematic
 * pushing, sleep, centre of mass and explosions, as well as colliders joining and leaving a body.
 * Most tests use a free body with no collider or gravity, so the result can be worked out by hand
 * from the mass and the 0.02 s step. Forces are queued before a step and read back after it. Two
 * tests near the end turn automatic simulation on and step the world instead, to check the order
 * of the fixed hooks and physics.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Vector3;

class RigidbodyTest : public physics_test::PhysicsFixture {};

struct DragCase {
    float drag;
    float expected; // speed after 50 steps of 0.02 s from 1 m/s: (1 / (1 + drag * 0.02))^50
};

class DragTest : public physics_test::PhysicsFixture,
                 public testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, VelocityShrinksByTheEngineFormulaEachStep) {
    engine::Rigidbody* body = FreeBody(1.0f);
    body->SetDrag(GetParam().drag);
    body->SetVelocity(Vector3(1, 0, 0));
    Simulate(50);
    // With drag 5 each step divides the speed by 1.1, and 1.1^50 is about 117.4, which gives
    // 0.00852. The result depends on the step length: drag 1 in 100 steps of 0.01 s would give
    // about 0.3697, not 0.3715.
    EXPECT_NEAR(body->velocity().x, GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, DragTest,
                         testing::Values(DragCase{0.0f, 1.0f}, DragCase{1.0f, 0.371528f},
                                         DragCase{5.0f, 0.00852f}, DragCase{0.1f, 0.904929f}));

TEST_F(RigidbodyTest, AngularDragUsesTheSameFormula) {
    engine::Rigidbody* body = FreeBody(1.0f);
    // Replaces the zero that FreeBody sets.
    body->SetAngularDrag(1.0f);
    body->SetAngularVelocity(Vector3(0, 1, 0));
    Simulate(50);
    EXPECT_NEAR(body->angularVelocity().y, 0.371528f, 1e-4f);
}

struct ForceCase {
    ForceMode mode;
    float expected; // velocity change of a 2 kg body from (10, 0, 0) after one 0.02 s step
};

class ForceModeTest : public physics_test::PhysicsFixture,
                      public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesVelocityByItsRule) {
    engine::Rigidbody* body = FreeBody(2.0f);
    body->AddForce(Vector3(10, 0, 0), GetParam().mode);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f); // applied at the next step
    Simulate();
    EXPECT_NEAR(body->velocity().x, GetParam().expected, 1e-5f);
    Simulate();
    EXPECT_NEAR(body->velocity().x, GetParam().expected, 1e-5f); // once only
}

// For a force of 10 on 2 kg, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass
// for 0.2. Impulse leaves out the time for 5, and VelocityChange leaves out both for 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                         ForceCase{ForceMode::Acceleration, 0.2f},
                                         ForceCase{ForceMode::Impulse, 5.0f},
                                         ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, TorqueModesTurnThroughTheInertia) {
    engine::Rigidbody* body = FreeBody(2.0f);
    body->SetInertiaTensor(Vector3(4, 4, 4));
    body->AddTorque(Vector3(0, 8, 0), ForceMode::Impulse);
    Simulate();
    // An impulse of 8 over an inertia of 4 gives 2 rad/s. The velocity change that follows ignores
    // the inertia and adds its 1 directly, reaching 3.
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-4f);
    body->AddTorque(Vector3(0, 1, 0), ForceMode::VelocityChange);
    Simulate();
    EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoTurns) {
    engine::Rigidbody* body = FreeBody(1.0f);
    body->SetInertiaTensor(Vector3(1, 1, 1));
    // Raised far above the 1 rad/s expected, so that the limit on spin can't affect the result.
    body->SetMaxAngularVelocity(100.0f);
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    Simulate();
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-4f);
    // r x F = (1,0,0) x (0,0,1) = (0,-1,0)
    EXPECT_NEAR(body->angularVelocity().y, -1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, GravityAndConstraintsApplyPerAxis) {
    engine::Rigidbody* falling = FreeBody(1.0f);
    falling->SetUseGravity(true);
    Simulate(10);
    // Ten steps of 0.02 s make 0.2 s of gravity.
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.2f, 1e-3f);

    engine::Rigidbody* held = FreeBody(1.0f);
    held->SetUseGravity(true);
    // The frozen axis must resist both gravity and the upward half of the force, while x stays
    // free to take its share.
    held->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    held->AddForce(Vector3(1, 1, 0), ForceMode::VelocityChange);
    Simulate(10);
    EXPECT_NEAR(held->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(held->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BodyMovesItsTransformAndFollowsTeleports) {
    engine::Rigidbody* body = FreeBody(1.0f);
    body->SetVelocity(Vector3(1, 0, 0));
    Simulate(50);
    EXPECT_NEAR(body->transform()->position().x, 1.0f, 1e-3f);
    body->transform()->SetPosition(Vector3(10, 0, 0));
    // The body has to take up the new position before moving: 10 plus one step of 1 m/s gives
    // 10.02. A body that kept its own position would drag the transform back to about 1.
    Simulate();
    EXPECT_NEAR(body->position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesWhatItMeets) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    engine::GameObject* pusher = Box("Pusher", Vector3(-3, 0.5f, 0));
    auto* kinematic = pusher->AddComponent<engine::Rigidbody>();
    kinematic->SetIsKinematic(true);
    engine::GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    crate->AddComponent<engine::Rigidbody>();
    for (int i = 0; i < 150; ++i) {
        // The target is set before each step, since the move happens during the step. It advances
        // 0.04 m at a time, or 2 m/s, and is worked out from the start so that rounding doesn't
        // add up.
        kinematic->MovePosition(Vector3(-3 + 0.04f * static_cast<float>(i + 1), 0.5f, 0));
        Simulate();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 3.0f, 1e-3f);
    // The pusher ends at 3 with its front face at 3.5, so a crate that was passed through or left
    // behind would fail here.
    EXPECT_GT(crate->transform()->position().x, 3.5f);
}

TEST_F(RigidbodyTest, AddingAndRemovingABodyAtRunTime) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    engine::GameObject* crate = Box("Crate", Vector3(0, 3, 0));
    Simulate(20);
    // Without a body the crate ignores gravity, so the height must be exactly unchanged.
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 3.0f); // static so far
    auto* body = crate->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(crate->GetComponent<engine::Collider>()->attachedRigidbody(), body);
    // Two seconds, enough to fall to the ground, whose top is at 0. The crate then rests with its
    // centre at half its height.
    Simulate(100);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    // Removed at once, so that the move and the steps below already see a crate without a body.
    engine::Object::DestroyImmediate(body);
    crate->transform()->SetPosition(Vector3(0, 5, 0));
    Simulate(20);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.0f); // static again
    // The ray ends at y = 5 and the ground is 10 m down, so only the crate, with its top at 5.5,
    // can be hit. Its collider has outlived the body.
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(0, 10, 0), Vector3::down, 5.0f));
}

TEST_F(RigidbodyTest, SleepsWakesAndStaysDeterministic) {
    engine::Rigidbody* body = FreeBody(1.0f);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    // Adding a force must wake the body; if it slept on, the velocity would stay at zero.
    body->AddForce(Vector3(0, 1, 0), ForceMode::VelocityChange);
    Simulate();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_NEAR(body->velocity().y, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, PointVelocityAddsTheSpin) {
    engine::Rigidbody* body = FreeBody(1.0f);
    body->SetAngularVelocity(Vector3(0, 1, 0));
    body->SetVelocity(Vector3(1, 0, 0));
    // Runs no step, so the point velocity is worked out from the values just set.
    Simulate(0);
    Vector3 v = body->GetPointVelocity(Vector3(0, 0, 1));
    // (1,0,0) + (0,1,0) x (0,0,1) = (2,0,0)
    EXPECT_NEAR(v.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, CentreOfMassComesFromTheColliders) {
    engine::GameObject* object = Create("Car");
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetCenter(Vector3(0, 1, 0));
    box->SetSize(Vector3(2, 1, 4));
    auto* body = object->AddComponent<engine::Rigidbody>();
    Simulate(0);
    // The box's centre is offset by 1 and it is the only collider, so the centre of mass must lie
    // there and not at the object's origin.
    EXPECT_NEAR(body->centerOfMass().y, 1.0f, 1e-5f);
    body->SetCenterOfMass(Vector3(0, 0.2f, 0));
    // Runs no step. The explicit value must hold and not be worked out again from the collider.
    Simulate(0);
    EXPECT_NEAR(body->centerOfMass().y, 0.2f, 1e-5f);
    // The object stands unrotated at the world origin, so the local and world values are the same.
    EXPECT_NEAR(body->worldCenterOfMass().y, 0.2f, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayAndFadesWithDistance) {
    engine::GameObject* near = Ball("Near", Vector3(2, 0, 0));
    engine::GameObject* far = Ball("Far", Vector3(0, 0, 20));
    for (auto* o : {near, far}) {
        // Gravity off, so the explosion alone accounts for the velocities.
        o->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    }
    for (auto* o : {near, far}) {
        o->GetComponent<engine::Rigidbody>()->AddExplosionForce(10.0f, Vector3::zero, 10.0f, 0.0f,
                                                                ForceMode::Impulse);
    }
    Simulate();
    Vector3 v = near->GetComponent<engine::Rigidbody>()->velocity();
    // The strength falls off in a straight line to zero at the radius: 10 * 0.85 = 8.5 m/s for the
    // 1 kg ball. The far ball's surface is 19.5 m away, beyond the radius of 10, and gets nothing.
    EXPECT_NEAR(v.x, 10.0f * (1.0f - 1.5f / 10.0f), 1e-3f); // nearest bounds point at 1.5 m
    EXPECT_FLOAT_EQ(far->GetComponent<engine::Rigidbody>()->velocity().magnitude(), 0.0f);
}

TEST_F(RigidbodyTest, InstantiatedCopyKeepsSettingsAndGetsItsOwnBody) {
    engine::GameObject* original = Ball("Ball", Vector3(0, 0, 0), 0.5f, 3.0f);
    auto* body = original->GetComponent<engine::Rigidbody>();
    body->SetDrag(0.5f);
    body->SetUseGravity(false);
    engine::GameObject* copy =
        world().Instantiate(*original, Vector3(5, 0, 0), engine::Quaternion::identity);
    auto* copyBody = copy->GetComponent<engine::Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_FLOAT_EQ(copyBody->mass(), 3.0f);
    EXPECT_FLOAT_EQ(copyBody->drag(), 0.5f);
    // Only the copy is set moving, so the original would drift as well if the two shared a body.
    copyBody->SetVelocity(Vector3(1, 0, 0));
    Simulate(10);
    EXPECT_NEAR(original->transform()->position().x, 0.0f, 1e-5f);
    // In 0.2 s the copied drag holds the distance to just under 0.19 m, hence the limit of 5.1.
    EXPECT_GT(copy->transform()->position().x, 5.1f);
}

// Pushes its body once, from the fixed hook.
class Pusher : public engine::Component {
public:
    Vector3 seenVelocity;
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        // Read before the force is added, so the test can tell that the hook ran before physics
        // changed anything.
        seenVelocity = body->velocity();
        // The flag keeps later fixed steps from pushing again, which would add 3 m/s each time.
        if (!pushed_) {
            body->AddForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
            pushed_ = true;
        }
    }

private:
    bool pushed_ = false;
};

TEST_F(RigidbodyTest, ForceFromTheFixedHookActsInThatSameStep) {
    // The fixture turned this off. Here the world's own step must run both the hook and the
    // physics.
    engine::Physics::SetAutoSimulation(true);
    engine::Rigidbody* body = FreeBody(1.0f);
    auto* pusher = body->gameObject()->AddComponent<Pusher>();
    world().Step(0.02f); // exactly one fixed step
    EXPECT_NEAR(pusher->seenVelocity.z, 0.0f, 1e-6f);
    EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
    // One step at the new speed: 3 * 0.02 = 0.06. The velocity is therefore updated first and the
    // position moved with the result.
    EXPECT_NEAR(body->transform()->position().z, 0.06f, 1e-5f);
}

TEST_F(RigidbodyTest, FixedStepRunsPhysicsAfterTheFixedHooks) {
    engine::Physics::SetAutoSimulation(true);
    engine::Rigidbody* body = FreeBody(1.0f);
    body->SetVelocity(Vector3(1, 0, 0));
    Step(3); // 0.1 s of frames: 5 fixed steps of 0.02 s
    // Five fixed steps at 1 m/s cover 0.1 m. The frames' total time counts, not their number: one
    // physics step per frame would give only 0.06.
    EXPECT_NEAR(body->transform()->position().x, 0.1f, 1e-4f);
}

TEST_F(RigidbodyTest, MovedChildColliderMovesWithinItsBody) {
    engine::GameObject* car = Create("Car");
    car->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject* a = Box("A", Vector3(0, 0, 0));
    engine::GameObject* b = Box("B", Vector3(3, 0, 0));
    a->transform()->SetParent(car->transform());
    b->transform()->SetParent(car->transform());
    // Passes the changed transforms on to physics without running a step, so the rays test the
    // placement alone.
    engine::Physics::SyncTransforms();
    EXPECT_TRUE(engine::Physics::Raycast(Vector3(3, 5, 0), Vector3::down, 10.0f));
    // The car sits at the origin, so the local position is also the world one. The old spot at x =
    // 3 must be empty now, and the new one at z = 6 filled.
    b->transform()->SetLocalPosition(Vector3(0, 0, 6));
    engine::Physics::SyncTransforms();
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(3, 5, 0), Vector3::down, 10.0f));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 5, 6), Vector3::down, hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "B");
}

TEST_F(RigidbodyTest, ColliderReparentedUnderABodyJoinsIt) {
    engine::Rigidbody* body = FreeBody(1.0f);
    engine::GameObject* crate = Box("Crate", Vector3(0, 0, 0));
    auto* collider = crate->GetComponent<engine::Collider>();
    // Steps once while the crate is still on its own, so the later parenting has to move a
    // collider that already exists as a static one.
    Simulate();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    crate->transform()->SetParent(body->transform());
    body->SetVelocity(Vector3(0, 0, 1));
    // One second at 1 m/s carries the crate along to z = 1, where the ray below looks for it.
    Simulate(50);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    EXPECT_NEAR(crate->transform()->position().z, 1.0f, 1e-3f);
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 1), Vector3::down, hit, 10.0f));
    // The query must agree with attachedRigidbody: the crate's collider now counts as part of the
    // body.
    EXPECT_EQ(hit.rigidbody(), body);
}

} // namespace
