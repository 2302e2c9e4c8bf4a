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
    engine::GameObject* water = Box("Water", Vector3(0, -5, 0), Vector3(10, 10, 10));
    water->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(0, 3, 0));
    auto* rigidbody = body->AddComponent<engine::Rigidbody>();
    rigidbody->SetUseGravity(false);
    body->AddComponent<engine::CapsuleCollider>();
    engine::GameObject* sensor = Create("Sensor");
    sensor->transform()->SetParent(body->transform(), false);
    sensor->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();

    rigidbody->SetVelocity(Vector3(0, -5, 0));
    Simulate(50);
    EXPECT_EQ(sensorLog->triggerEnters, 1);
    EXPECT_EQ(sensorLog->other, water->GetComponent<engine::Collider>());
    rigidbody->SetVelocity(Vector3(0, 0, 20));
    Simulate(50);
    EXPECT_EQ(sensorLog->triggerExits, 1);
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
