/*
 * Checks that root motion from an animation clip drives a physics body: it walks, stops at walls,
 * turns and halts. The constructor builds ground, capsule, rigidbody and animator, and the clip
 * stays shared with the controller, so a test can change the motion after setup. Tests then add
 * walls or change settings, advance the scene with RunFor or Step, and read the resulting pose.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using engine::Vector3;

// A capsule body standing on a ground box, walked forward at 1 m/s by a looping root-motion
// clip; the physics runs in the frame loop's fixed steps.
class RootMotionTest : public testing_support::SceneFixture {
protected:
    RootMotionTest() {
        Wall("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        walker = Create("Walker");
        walker->transform()->SetPosition(Vector3(0, 1, 0));
        auto* capsule = walker->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        // Feet that slide, as characters have: the motion, not friction, sets the pace.
        auto feet = std::make_shared<engine::PhysicMaterial>("Feet");
        feet->SetDynamicFriction(0.0f);
        feet->SetStaticFriction(0.0f);
        // With the smaller coefficient taken for the pair, the zeros above give a frictionless
        // contact whatever the ground's material has.
        feet->SetFrictionCombine(engine::PhysicMaterialCombine::Minimum);
        capsule->SetSharedMaterial(feet);
        body = walker->AddComponent<engine::Rigidbody>();
        body->SetFreezeRotation(true);

        auto controller = std::make_shared<engine::AnimatorController>("Walker");
        clip = std::make_shared<engine::AnimationClip>("Walk", 1.0f, true);
        clip->SetRootMotion(Vector3(0, 0, 1));
        controller->AddLayer("Base Layer").stateMachine->AddState("Walk")->motion = clip;
        animator = walker->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animator->SetApplyRootMotion(true);
    }

    void Wall(const char* name, const Vector3& position, const Vector3& size) {
        engine::GameObject* wall = Create(name);
        wall->transform()->SetPosition(position);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    engine::GameObject* walker = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
    std::shared_ptr<engine::AnimationClip> clip;
};

TEST_F(RootMotionTest, WalksTheBodyAlongTheGround) {
    RunFor(1.0f);
    const Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.z, 1.0f, 0.05f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 0.02f); // standing on the ground, neither sinking nor lifted
    // Moving the transform alone could satisfy the position checks; this asks that the body itself
    // carry the clip's 1 m/s.
    EXPECT_NEAR(body->velocity().z, 1.0f, 1e-3f);
}

TEST_F(RootMotionTest, AWallInTheWayStopsTheBody) {
    Wall("Wall", Vector3(0, 1, 1.1f), Vector3(4, 2, 0.2f)); // its face at z = 1
    // With a free path two seconds would reach z = 2; the capsule's radius of 0.5 before the face
    // at 1 leaves its centre at 0.5.
    RunFor(2.0f);
    const Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.z, 0.5f, 0.05f); // the capsule's front against the face
    EXPECT_NEAR(p.y, 1.0f, 0.02f);
}

TEST_F(RootMotionTest, AFasterWalkStillStopsAtTheWallsFace) {
    clip->SetRootMotion(Vector3(0, 0, 2));
    Wall("Wall", Vector3(0, 1, 1.6f), Vector3(4, 2, 0.2f)); // its face at z = 1.5
    float deepest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Sampled after every step, since a brief push into the wall that is then undone would not
        // show in the final position.
        deepest = std::max(deepest, walker->transform()->position().z);
    }
    EXPECT_NEAR(walker->transform()->position().z, 1.0f, 0.05f);
    EXPECT_LT(deepest, 1.05f); // never more than 0.05 m into the wall
}

TEST_F(RootMotionTest, ARootTurnYawsABodyFrozenAboutXAndZ) {
    // The constructor froze all rotation; this mask leaves Y out, so the clip's yaw can come
    // through while the capsule stays upright.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    clip->SetRootMotion(Vector3::zero, Vector3(0, 90, 0));
    RunFor(1.0f);
    const engine::Transform& t = *walker->transform();
    // A quarter turn over the one-second run brings forward from +z onto +x.
    EXPECT_NEAR(Vector3::Angle(t.forward(), Vector3::right), 0.0f, 3.0f);
    EXPECT_NEAR(t.up().y, 1.0f, 1e-3f);
}

TEST_F(RootMotionTest, TheBodyStandsWhenTheAnimationDoes) {
    RunFor(0.5f);
    animator->SetSpeed(0.0f);
    // Time to come to rest before the sample. The feet have no friction to stop them, so leftover
    // velocity would show as drift in the next half second.
    RunFor(0.5f);
    const float stopped = walker->transform()->position().z;
    RunFor(0.5f);
    EXPECT_NEAR(walker->transform()->position().z, stopped, 1e-3f);
    EXPECT_NEAR(stopped, 0.5f, 0.06f);
}

} // namespace
