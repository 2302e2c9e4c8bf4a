/*
 * Drives the robot through "Game" with scripted touch input and measures how it moves. Each test
 * loads the scene, starts a timed script and then runs the world in stretches chosen to fall
 * between the script's events, so the length of each run and the times in the script must be
 * changed together. Positions, animator states, health and stamina are compared between those
 * stretches.
 */
#include "content/Content.h"
#include "content/scenes/PlayerBody.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/core/BaseProfile.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>

namespace {

using engine::Vector3;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

class PlayerWalkContentTest : public testing_support::SceneFixture {
protected:
    PlayerWalkContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~PlayerWalkContentTest() override {
        // The script player is static and the sprint test ends with the stick and the button still
        // held, so playback is stopped before the next test.
        engine::InputScript::Stop();
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

// The touch controls' stick and jump button, as the player's input slots read them: the
// stick forward for 2 s, then a tap of jump while standing.
TEST_F(PlayerWalkContentTest, TheStickWalksTheRobotAndTheJumpButtonJumpsAndLands) {
    world().LoadScene("Game");
    Step();
    engine::GameObject* root = engine::GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    auto* animation = root->GetComponent<AnimationController>();
    const Vector3 start = root->transform()->position();

    // The keys are seconds from the start of playback. The stick is let go at 2, and the jump
    // button is down for 0.01 s, less than one step of 1/30 s.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}],
        "2": [{"type": "virtualAxis", "name": "Vertical", "value": 0}],
        "3": [{"type": "buttonDown", "name": "Jump"}],
        "3.01": [{"type": "buttonUp", "name": "Jump"}]
    })"));
    // Covers the 2 s of running and 0.9 s to come to rest, and stops 0.1 s before the jump, so the
    // checks below see a standing robot.
    RunFor(2.9f);
    const Vector3 walked = root->transform()->position();
    // Two seconds at 4 m/s would be 8 m; the bound of 5 leaves room for getting up to speed.
    EXPECT_GT(walked.z - start.z, 5.0f) << "the full stick runs at about 4 m/s";
    EXPECT_LT(std::abs(walked.x - start.x), 0.5f) << "straight ahead, away from the camera";
    EXPECT_NEAR(walked.y, 0.0f, 0.05f);
    EXPECT_TRUE(animation->AnimOnGround);

    const engine::Animator* animator = root->GetComponent<engine::Animator>();
    // A function and not a stored value, so that each use reads the state of layer 0 at that
    // moment.
    const auto baseState = [&] { return animator->GetCurrentAnimatorStateInfo(0); };
    EXPECT_TRUE(baseState().IsName("Grounded"));

    float highest = walked.y;
    bool leftTheGround = false;
    bool playedTheAir = false;
    for (int frame = 0; frame < 120; ++frame) { // 4 s
        Step();
        highest = std::max(highest, root->transform()->position().y);
        // The flags latch, because the jump is over before the loop ends and the last frame alone
        // would show a robot on the ground.
        leftTheGround |= !animation->AnimOnGround;
        playedTheAir |= baseState().IsName("Airborne");
    }
    EXPECT_TRUE(leftTheGround);
    EXPECT_TRUE(playedTheAir);
    EXPECT_TRUE(baseState().IsName("Grounded")) << "back where a jump may start";
    EXPECT_GT(highest, 2.0f) << "an empty charge still rises at 10.5 m/s";
    EXPECT_TRUE(animation->AnimOnGround) << "landed";
    EXPECT_NEAR(root->transform()->position().y, 0.0f, 0.05f);
    // A tap rises at about 11 m/s; the air drag brings it down below the 10 m/s at which a
    // landing hurts and knocks down.
    auto* body = root->GetComponent<Player>();
    EXPECT_FLOAT_EQ(body->Health->Current, body->Health->Max);
    // Passes when no ragdoll exists or when one exists but is inactive; an active one would mean
    // the landing knocked the robot down.
    EXPECT_TRUE(body->CurrentRagdoll() == nullptr || !body->CurrentRagdoll()->activeInHierarchy());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log().Count(engine::LogLevel::Exception), 0);
}

// The full stick runs at the blend's 4 m/s; with the sprint button held it sprints at 7 m/s
// and pays stamina.
TEST_F(PlayerWalkContentTest, TheSprintButtonTakesTheRunToASprintAndPaysStamina) {
    world().LoadScene("Game");
    Step();
    engine::GameObject* root = engine::GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    auto* body = root->GetComponent<Player>();
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}],
        "2": [{"type": "buttonDown", "name": "Sprint"}]
    })"));
    // The first 1.5 s bring the robot up to speed. The measured half second then ends at 2 s, just
    // as the sprint button goes down, so the run is not mixed with the sprint.
    RunFor(1.5f);
    Vector3 before = root->transform()->position();
    RunFor(0.5f);
    const float run = (root->transform()->position().z - before.z) / 0.5f;
    EXPECT_NEAR(run, 4.0f, 0.3f);

    const float stamina = body->stats.stamina.Current;
    // Again 1.5 s to speed up, then a window from 3.5 s to 4 s; at 7 m/s the robot covers 3.5 m in
    // it.
    RunFor(1.5f);
    before = root->transform()->position();
    RunFor(0.5f);
    const float sprint = (root->transform()->position().z - before.z) / 0.5f;
    EXPECT_NEAR(sprint, 7.0f, 0.5f);
    EXPECT_LT(body->stats.stamina.Current, stamina);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
