/*
 * Tests how trigger events, reused colliders, copied joints and cloth behave as objects move,
 * switch on and off, or get cloned. The trigger tests put a ContactLog on the object that should
 * hear the events and compare its counters after fixed runs of steps. The joint test builds a
 * two-bone ragdoll under a template, instantiates it and checks that the copy's references stay
 * inside the copy before letting it fall. The cloth test needs no steps, since it only follows the
 * enabled flag.
 */
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Cloth.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using physics_test::ContactLog;

class RagdollAndTriggerTest : public physics_test::PhysicsFixture {};

// A sensor trigger under a moving body is told of the static trigger it enters and leaves,
// on its own object.
TEST_F(RagdollAndTriggerTest, TriggerUnderAMovingBodyReportsEnteringAStaticTrigger) {
    // The cube is 10 m high and centred at -5, so the water's surface is at y = 0.
    engine::GameObject* water = Box("Water", Vector3(0, -5, 0), Vector3(10, 10, 10));
    water->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(0, 3, 0));
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    rigidbody->SetUseGravity(false);
    body->AddComponent<engine::CapsuleCollider>();
    engine::GameObject* sensor = Create("Sensor");
    // The false keeps the sensor's local position, so it sits at the body's centre and not at the
    // world origin.
    sensor->transform()->SetParent(body->transform(), false);
    sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    // The log sits on the sensor and not on the body, so the events must reach the object that
    // owns the trigger.
    auto* sensorLog = sensor->AddComponent<ContactLog>();

    rigidbody->SetVelocity(Vector3(0, -5, 0));
    // One second at 5 m/s takes the body from y = 3 to y = -2, well under the surface.
    Simulate(50);
    EXPECT_EQ(sensorLog->triggerEnters, 1);
    EXPECT_EQ(sensorLog->other, water->GetComponent<engine::Collider>());
    rigidbody->SetVelocity(Vector3(0, 0, 20));
    // The new velocity stops the descent and carries the sensor 20 m sideways, past the water's
    // edge at 5 m, so it leaves once.
    Simulate(50);
    EXPECT_EQ(sensorLog->triggerExits, 1);
}

// Colliders switched off hand what they had to the next ones switched on: each must come
// back as a new one, whatever it was before (a trigger, another shape, one removed mid-step).
TEST_F(RagdollAndTriggerTest, CollidersSwitchedOffAndOnAgainAreAsNewOnes) {
    engine::GameObject* gate = Box("Gate", Vector3(0, 0, 0), Vector3(4, 4, 4));
    gate->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::GameObject* car = Ball("Car", Vector3(0, 0, 0));
    car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* carLog = car->AddComponent<ContactLog>();
    // Each round must add exactly one enter and one exit. A gate that came back with its old
    // overlap still on record would miss the enter in the second round.
    for (int round = 1; round <= 3; ++round) {
        Simulate(2);
        EXPECT_EQ(carLog->triggerEnters, round);
        EXPECT_EQ(carLog->other, gate->GetComponent<engine::Collider>());
        gate->SetActive(false);
        Simulate(2);
        // Switching a collider off while something is inside counts as leaving, reported by the
        // steps that follow.
        EXPECT_EQ(carLog->triggerExits, round);
        gate->SetActive(true);
    }
    // The trigger's leftovers serve a solid of another size: it stops what falls on it.
    gate->SetActive(false);
    engine::GameObject* floor = Box("Floor", Vector3(10, 0, 0), Vector3(6, 1, 6));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(10, 5, 0), Vector3(0, -1, 0), hit, 10.0f));
    EXPECT_EQ(hit.collider, floor->GetComponent<engine::Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Asks for triggers too: a gate still present would be hit first, at y = 2, above the car.
    ASSERT_TRUE(engine::Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit, 10.0f,
                                         engine::Physics::AllLayers,
                                         engine::QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, car->GetComponent<engine::Collider>()) << "the gate is gone";
    engine::GameObject* rock = Ball("Rock", Vector3(10, 3, 0), 0.5f);
    Simulate(100);
    // The floor's top is at 0.5 and the rock's radius is 0.5, so its centre rests at 1.0. A
    // leftover trigger would let it fall through.
    EXPECT_NEAR(rock->transform()->position().y, 1.0f, 0.05f) << "resting on the floor";
}

// The joints of a copied ragdoll tie the copy's own bones, never the template's.
TEST_F(RagdollAndTriggerTest, InstantiatedRagdollJointsConnectTheCopysBones) {
    engine::GameObject* root = world().CreateTemplate("Ragdoll");
    engine::GameObject* hips = Create("hips");
    hips->transform()->SetParent(root->transform(), false);
    hips->AddComponent<engine::Rigidbody>();
    hips->AddComponent<engine::BoxCollider>();
    engine::GameObject* spine = Create("spine");
    spine->transform()->SetParent(hips->transform(), false);
    spine->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    spine->AddComponent<engine::BoxCollider>();
    auto* joint = spine->AddComponent<engine::CharacterJoint>();
    // Points at the template's own hips. Copying must redirect this reference, or the copy's spine
    // would be tied to the template.
    joint->SetConnectedBody(hips->GetComponent<engine::Rigidbody>());

    engine::GameObject* copy =
        engine::Instantiate(root, Vector3(5, 0, 0), engine::Quaternion::identity);
    engine::Transform* copyHips = copy->transform()->Find("hips");
    engine::Transform* copySpine = copy->transform()->Find("hips/spine");
    ASSERT_NE(copySpine, nullptr);
    auto* copyJoint = copySpine->GetComponent<engine::CharacterJoint>();
    ASSERT_NE(copyJoint, nullptr);
    EXPECT_EQ(copyJoint->connectedBody(), copyHips->GetComponent<engine::Rigidbody>());
    EXPECT_NE(copyJoint->connectedBody(), hips->GetComponent<engine::Rigidbody>());
    // Long enough for the bones to separate if the joint were not holding them at their 0.5 m
    // spacing.
    Simulate(20);
    // Held together: the spine stays above the falling hips.
    EXPECT_NEAR((copySpine->position() - copyHips->position()).magnitude(), 0.5f, 0.05f);
}

TEST_F(RagdollAndTriggerTest, ClothSimulatesWhileEnabled) {
    auto* cloth = Create("Cape")->AddComponent<engine::Cloth>();
    EXPECT_TRUE(cloth->isSimulating());
    cloth->SetEnabled(false);
    EXPECT_FALSE(cloth->isSimulating());
    cloth->SetEnabled(true);
    EXPECT_TRUE(cloth->isSimulating());
}

} // namespace
