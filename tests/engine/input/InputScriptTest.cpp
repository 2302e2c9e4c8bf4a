/*
 * Plays JSON input scripts while stepping a scene and checks in which frame each event becomes
 * visible. A script maps times in seconds to one event or a list of them, and a malformed script
 * is refused when parsed.
 */
#include "engine/input/InputScript.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/Input.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputScript;

class InputScriptTest : public testing_support::SceneFixture {};

// The entries are out of order on purpose: they replay by time, not by their place in the text.
TEST_F(InputScriptTest, ReplaysEachMomentAtTheFirstFrameThatReachesIt) {
    // Frames are 1/30 s; 0.1 s is reached in the third frame.
    InputScript::Play(InputScript::Parse(R"({
        "0.1": [{"type": "keyDown", "key": "space"}, {"type": "buttonDown", "name": "Fire"}],
        "0": {"type": "touchBegan", "finger": 1, "x": 5, "y": 6},
        "0.2": [{"type": "keyUp", "key": "Space"}]
    })"));
    EXPECT_TRUE(InputScript::isPlaying());
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
    EXPECT_TRUE(engine::CrossPlatformInputManager::GetButtonDown("Fire"));
    // Three more frames reach 0.2 s, the last entry, after which the script no longer plays.
    RunFor(0.1f);
    EXPECT_FALSE(Input::GetKey(engine::KeyCode::Space));
    EXPECT_FALSE(InputScript::isPlaying());
}

TEST_F(InputScriptTest, BadScriptsAreRefusedWithTheEntry) {
    // The last two cases lack a touch position and use a list where an object is needed.
    const char* bad[] = {
        R"({"x": []})",
        R"({"-1": []})",
        R"({"0": [{"type": "warp"}]})",
        R"({"0": [{"type": "keyDown", "key": "no such key"}]})",
        R"({"0": [{"type": "touchBegan", "finger": 0}]})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        EXPECT_THROW((void)InputScript::Parse(text), std::runtime_error) << text;
    }
}

} // namespace
