/*
 * Feeds raw input events to the engine and checks what game code reads from Input. Events wait in
 * a queue until the next frame starts, so each test queues first, then steps, then reads. Keys,
 * mouse buttons and touches report edges or phases that belong to a single frame, while named axes
 * are computed each frame from keys, mouse, joystick or injected values. Axis expectations rest on
 * the frame length of 1/30 s.
 */
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Input;
using engine::InputFeed;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public testing_support::SceneFixture {};

// One row per frame: the input to queue and the three key states expected after the Step.
struct KeyFrame {
    std::function<void()> feed; // queued before the frame
    bool held;
    bool down;
    bool up;
};

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    const std::vector<KeyFrame> frames = {
        {[] { InputFeed::KeyDown(KeyCode::Space); }, true, true, false},
        {[] {}, true, false, false},
        {[] { InputFeed::KeyUp(KeyCode::Space); }, false, false, true},
        {[] {}, false, false, false},
        // Pressed and released between two frames: both edges in one frame.
        {[] { InputFeed::KeyPress(KeyCode::Space); }, false, true, true},
        {[] {}, false, false, false},
    };
    // The rows build on each other, as the key state carries over from one to the next, so their
    // order matters.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].feed();
        Step();
        EXPECT_EQ(Input::GetKey(KeyCode::Space), frames[i].held) << "frame " << i;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), frames[i].down) << "frame " << i;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), frames[i].up) << "frame " << i;
        // The lookup by name must agree with the one by key code.
        EXPECT_EQ(Input::GetKey("space"), frames[i].held) << "frame " << i;
    }
}

TEST_F(InputTest, EventsQueuedInAFrameWaitForTheNextFrameStart) {
    Step();
    InputFeed::KeyDown(KeyCode::A);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::anyKey());
    // The press also counts as a new key for this frame, not just as a held one.
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, MouseButtonsAreKeysToo) {
    InputFeed::MouseMove({120, 40});
    InputFeed::MouseDown(1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Mouse button 1 is the same input as the key code Mouse1, whichever way it is read.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(120, 40, 0));
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    // The delta is the movement within the frame: from (10, 10) to (14, 13) it is (4, 3), and it
    // falls back to 0 when the finger rests or lifts.
    struct Expect {
        std::function<void()> feed;
        int count;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    const std::vector<Expect> frames = {
        {[] {
             InputFeed::TouchBegan(3, {10, 10});
         },
         1,
         TouchPhase::Began,
         {10, 10},
         {0, 0}},
        {[] {}, 1, TouchPhase::Stationary, {10, 10}, {0, 0}},
        {[] {
             InputFeed::TouchMoved(3, {14, 13});
         },
         1,
         TouchPhase::Moved,
         {14, 13},
         {4, 3}},
        {[] { InputFeed::TouchEnded(3); }, 1, TouchPhase::Ended, {14, 13}, {0, 0}},
        {[] {}, 0, TouchPhase::Ended, {}, {}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].feed();
        Step();
        ASSERT_EQ(Input::touchCount(), frames[i].count) << "frame " << i;
        // With no touch to read, the phase and positions in that row are not compared.
        if (frames[i].count == 0) {
            continue;
        }
        const engine::Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 3);
        EXPECT_EQ(touch.phase, frames[i].phase) << "frame " << i;
        EXPECT_EQ(touch.position, frames[i].position) << "frame " << i;
        EXPECT_EQ(touch.deltaPosition, frames[i].delta) << "frame " << i;
    }
    // After the last row no finger is left, so index 0 is out of range.
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    // This queues both the start and the end of the touch. The end is held back by one frame, as a
    // touch can show only one phase at a time.
    InputFeed::Tap(0, {50, 60});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A second tap close by counts as a double tap.
    InputFeed::Tap(0, {52, 61});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The second tap starts one frame after the first ended and only (2, 1) away from it.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(InputTest, MultiTouchOffReportsTheFirstFingerOnly) {
    Input::SetMultiTouchEnabled(false);
    // Both fingers come down in the same frame, so the order in the queue decides which one is
    // kept.
    InputFeed::TouchBegan(0, {1, 1});
    InputFeed::TouchBegan(1, {2, 2});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, KeyAxisMovesBySensitivityAndFallsByGravity) {
    // Default "Horizontal": sensitivity 3, gravity 3, snap; at 30 frames a second each frame
    // moves the value by 0.1.
    InputFeed::KeyDown(KeyCode::RightArrow);
    Step();
    // One frame adds 3 * 1/30 = 0.1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5f);
    // The raw value skips the smoothing and is at its full size from the first frame.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Step(4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    // Snap: the opposite key starts again from 0.
    InputFeed::KeyUp(KeyCode::RightArrow);
    InputFeed::KeyDown(KeyCode::A);
    Step();
    // Without snap the value would only have gone from 0.5 to 0.4.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-5f);
    InputFeed::KeyUp(KeyCode::A);
    Step();
    // With no key held, gravity brings the value back by 3 * 1/30 = 0.1 and it ends at 0.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);
}

// Frames with no new input still move an axis that is not where its keys put it, after
// a reset as much as after a press.
TEST_F(InputTest, HeldKeysKeepDrivingTheAxisThroughFramesWithoutEvents) {
    InputFeed::KeyDown(KeyCode::RightArrow);
    // Ten frames are enough to reach 1, and the rest show that the value stops there.
    Step(15);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The reset takes effect at once but does not release the key, so the axis climbs again from 0
    // in the next frame.
    Input::ResetInputAxes();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5f);
    // Twelve frames more would give 1.3, so the axis is back at its limit of 1 before the key is
    // released.
    Step(12);
    InputFeed::KeyUp(KeyCode::RightArrow);
    Step();
    // Gravity lowers the value already in the frame of the release, then by 0.1 in each of the
    // next three.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-5f);
    Step(3);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
}

TEST_F(InputTest, MouseAxesFollowTheMovementOfTheFrame) {
    // This first move only sets a known starting position, so the next frame measures (30, -10).
    InputFeed::MouseMove({100, 100});
    Step();
    InputFeed::MouseMove({130, 90});
    InputFeed::Scroll({0, 2});
    Step();
    // The settings scale mouse movement and wheel by 0.1: 30 becomes 3, -10 becomes -1 and a
    // scroll of 2 becomes 0.2.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, InjectedAxisValuesStayUntilChanged) {
    InputFeed::SetAxis("Throttle", 0.75f);
    InputFeed::SetJoystickAxis(0, -0.5f);
    // Three frames without further events show that neither value fades or resets.
    Step(3);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.75f);
    // Joystick axis 0 feeds "Horizontal" directly, without the gradual rise that keys have.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    InputFeed::SetJoystickAxis(0, 0.1f); // inside the dead zone
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    Step();
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Nope"));
    // Two calls ask for the same missing name, but only one error is logged. A game that reads it
    // each frame would otherwise flood the log.
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains("Input Axis Nope is not setup."));
}

TEST_F(InputTest, ButtonsComeFromTheSettings) {
    InputFeed::KeyDown(KeyCode::Mouse0);
    Step();
    // The default settings tie "Fire1" to the left mouse button, which arrives here as a key
    // event.
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, SettingsLoadFromJson) {
    // One bad entry does not fail the load: it is logged and left out, and the others are used.
    ASSERT_TRUE(Input::LoadSettings(R"({"axes": [
        {"name": "Boost", "positiveButton": "left shift", "gravity": 1000, "sensitivity": 1000},
        {"name": "Bad", "positiveButton": "no such key"}
    ]})"));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Bad"));
    InputFeed::KeyDown(KeyCode::LeftShift);
    Step();
    EXPECT_TRUE(Input::GetButton("Boost"));
    EXPECT_FALSE(Input::HasAxis("Bad"));
    EXPECT_FALSE(Input::HasAxis("Horizontal")); // replaced, not merged

    // Here the text as a whole is unusable, through a wrong type or broken JSON, so the load
    // reports failure.
    EXPECT_FALSE(Input::LoadSettings("{\"axes\": 3}"));
    EXPECT_FALSE(Input::LoadSettings("not json"));
    EXPECT_TRUE(Input::HasAxis("Boost")); // the previous settings stay
}

} // namespace
