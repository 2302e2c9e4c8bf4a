/*
 * Plays clips through the Animation component, with no controller, and checks time, pose and
 * playing state after 0.1 s frames, for a clip started by name and for one started by enabling its
 * object.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

using namespace engine;
using AnimationTest = anim_test::AnimatorFixture;

TEST_F(AnimationTest, PlaysANamedClipUntilItEnds) {
    GameObject* door = Create("Door");
    door->transform()->SetParent(object->transform());
    auto open = Clip("Open", 0.5f, false);
    open->SetCurve("Door", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 90.0f));
    auto* animation = object->AddComponent<Animation>();
    animation->SetPlayAutomatically(false);
    animation->AddClip(open, "Open");
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FALSE(animation->Play("Missing"));
    ASSERT_TRUE(animation->Play("Open"));
    EXPECT_TRUE(animation->IsPlaying("Open"));
    // 0.3 s of the 0.5 s clip gives 90 * 0.6 = 54 degrees.
    Step(3);
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 54.0f, 1e-3f);
    // The clip runs out during these frames, and the door keeps the pose of the last key.
    Step(3);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(door->transform()->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(AnimationTest, PlaysItsClipOnEnableLoopsAndStops) {
    // Inactive while the clip is set, so activation is what starts it.
    object->SetActive(false);
    auto* animation = object->AddComponent<Animation>();
    animation->SetClip(Clip("Spin", 1.0f, true));
    object->SetActive(true);
    Step(15);
    EXPECT_TRUE(animation->isPlaying());
    // The time is not wrapped at the loop: 15 frames read 1.5 s on a 1 s clip.
    EXPECT_NEAR(animation->GetState("Spin")->time, 1.5f, 1e-4f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(animation->GetState("Spin")->time, 0.0f);
}

} // namespace
