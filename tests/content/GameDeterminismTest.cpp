// The whole "Game" scene run twice on the same touches: the player and the camera take the
// same path, bit for bit. The path is also recorded as the test's "trajectory" property, so a
// run of an older build can be compared with this one (--gtest_output=xml).

#include "content/Content.h"
#include "content/scenes/PlayerBody.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"
#include "game/core/BaseProfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Walk ahead, bear right while the camera turns, stop, jump, then walk back left.
constexpr const char* kTouches = R"({
    "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}],
    "1": [{"type": "virtualAxis", "name": "Horizontal", "value": 0.5},
          {"type": "virtualAxis", "name": "Horizontal_R", "value": 0.6}],
    "2": [{"type": "virtualAxis", "name": "Horizontal_R", "value": 0}],
    "2.5": [{"type": "virtualAxis", "name": "Vertical", "value": 0},
            {"type": "virtualAxis", "name": "Horizontal", "value": 0}],
    "3": [{"type": "buttonDown", "name": "Jump"}],
    "3.1": [{"type": "buttonUp", "name": "Jump"}],
    "5": [{"type": "virtualAxis", "name": "Vertical", "value": -1},
          {"type": "virtualAxis", "name": "Horizontal", "value": -0.7}],
    "6.5": [{"type": "virtualAxis", "name": "Vertical", "value": 0},
            {"type": "virtualAxis", "name": "Horizontal", "value": 0}]
})";

struct Sample {
    Vector3 player;
    Vector3 camera;
};

// One run in a world of its own: the player's and the camera's positions every 10 frames.
std::vector<Sample> RunTheGame() {
    engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1781524800)));
    engine::WallClock::SetUtcOffset(std::chrono::minutes(0));
    engine::PlayerPrefs::Reset();
    BaseProfile::ClearResetStages();
    std::vector<Sample> samples;
    {
        engine::LogCapture log;
        engine::World world;
        content::RegisterContent(world);
        world.LoadScene("Game");
        world.StepFrames(1);
        engine::GameObject* root = engine::GameObject::Find(content::scenes::PlayerObject);
        EXPECT_NE(root, nullptr);
        if (root == nullptr) {
            return samples;
        }
        engine::InputScript::Play(engine::InputScript::Parse(kTouches));
        for (int block = 0; block < 24; ++block) { // 8 s
            world.StepFrames(10);
            const engine::Camera* camera = engine::Camera::main();
            samples.push_back({root->transform()->position(),
                               camera != nullptr ? camera->transform()->position() : Vector3{}});
        }
        engine::InputScript::Stop();
    }
    BaseProfile::ClearResetStages();
    engine::PlayerPrefs::Reset();
    engine::WallClock::UseSystem();
    return samples;
}

std::string Describe(const std::vector<Sample>& samples) {
    std::string text;
    char line[256];
    for (const Sample& s : samples) {
        std::snprintf(line, sizeof line, "%a %a %a / %a %a %a; ", s.player.x, s.player.y,
                      s.player.z, s.camera.x, s.camera.y, s.camera.z);
        text += line;
    }
    return text;
}

TEST(GameDeterminismTest, TheSameTouchesGiveTheSamePathOfPlayerAndCamera) {
    const std::vector<Sample> first = RunTheGame();
    const std::vector<Sample> second = RunTheGame();
    ASSERT_EQ(first.size(), 24u);
    ASSERT_EQ(second.size(), first.size());
    // Compared as printed bits: the vectors' own == allows a small distance.
    EXPECT_EQ(Describe(first), Describe(second));
    // The run went somewhere: the touches moved the player and the camera followed.
    const Vector3 walked = first[14].player - first[0].player;
    EXPECT_GT(walked.magnitude(), 3.0f);
    EXPECT_GT((first[14].camera - first[0].camera).magnitude(), 1.0f);
    testing::Test::RecordProperty("trajectory", Describe(first));
}

} // namespace
