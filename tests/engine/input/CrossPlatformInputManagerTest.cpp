/*
 * Checks the registry of virtual axes and buttons that on-screen widgets write to and game code
 * reads by name or through a handle. Axis values can be read as soon as they are written, while
 * button presses and releases take effect at the next Step. A name belongs to one registered
 * object at a time, and a second registration is refused until the first is removed. Reading an
 * unknown name gives an idle value and registers nothing, whereas writing by name creates the
 * entry.
 */
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/core/EngineStats.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::CrossPlatformInputManager;
using VirtualAxis = CrossPlatformInputManager::VirtualAxis;
using VirtualButton = CrossPlatformInputManager::VirtualButton;

class CrossPlatformInputManagerTest : public testing_support::SceneFixture {};

TEST_F(CrossPlatformInputManagerTest, DuplicateAxisIsRefusedAndLogged) {
    // The two axes differ in their second argument, which shows that the name alone decides
    // whether they clash.
    auto first = std::make_shared<VirtualAxis>("Horizontal", false);
    auto second = std::make_shared<VirtualAxis>("Horizontal", true);
    EXPECT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(first));
    EXPECT_FALSE(CrossPlatformInputManager::RegisterVirtualAxis(second));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "There is already a virtual axis named Horizontal registered."));

    // The refused axis can still be updated, but its value goes nowhere. Different numbers show
    // which of the two objects answers for the name.
    first->Update(0.25f);
    second->Update(0.9f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.25f);
    // Removing the refused axis leaves the registered one in place.
    second->Remove();
    EXPECT_TRUE(CrossPlatformInputManager::AxisExists("Horizontal"));
    first->Remove();
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Horizontal"));
    // After removal the name reads 0, not the last value of 0.25.
    EXPECT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.0f);
}

TEST_F(CrossPlatformInputManagerTest, ButtonPressedAndReleasedInOneFrameReportsBothEdges) {
    Step();
    // No button named "Jump" was registered here. Writing by name is enough to create it.
    CrossPlatformInputManager::SetButtonDown("Jump");
    CrossPlatformInputManager::SetButtonUp("Jump");
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Jump")); // not before the commit
    Step();
    // Both edges show up in the one frame that commits them, although the button already counts as
    // released. A quick tap between two frames is thus not lost.
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp("Jump"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
    Step();
    // Edges last a single frame, so a Step without new input clears them.
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Jump"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonUp("Jump"));
}

TEST_F(CrossPlatformInputManagerTest, HeldButtonReportsDownOnceAndHeldUntilReleased) {
    auto button = std::make_shared<VirtualButton>("Fire");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualButton(button));
    // The second object is turned away, so the presses below go through the first one.
    EXPECT_FALSE(
        CrossPlatformInputManager::RegisterVirtualButton(std::make_shared<VirtualButton>("Fire")));
    button->Pressed();
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Fire"));
    // Nothing is sent in this frame: the held state carries on by itself while the down edge ends.
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Fire"));
    button->Released();
    Step();
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp("Fire"));
}

TEST_F(CrossPlatformInputManagerTest, NamesNothingProvidesReadIdleWithoutRegistering) {
    EXPECT_EQ(CrossPlatformInputManager::GetAxis("Lean"), 0.0f);
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Swim"));
    // The reads above must not leave an entry behind. If they did, the registration at the end
    // would be refused as a duplicate.
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Lean"));
    EXPECT_FALSE(CrossPlatformInputManager::ButtonExists("Swim"));
    // A later widget can still register the name.
    EXPECT_TRUE(
        CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<VirtualAxis>("Lean")));
}

TEST_F(CrossPlatformInputManagerTest, HardwareModeReadsTheSettingsForMatchedNames) {
    // The second argument says whether the axis follows the input settings of the same name when
    // the hardware method is active.
    auto matched = std::make_shared<VirtualAxis>("Horizontal", true);
    auto unmatched = std::make_shared<VirtualAxis>("Radio", false);
    CrossPlatformInputManager::RegisterVirtualAxis(matched);
    CrossPlatformInputManager::RegisterVirtualAxis(unmatched);
    // The virtual values differ from the joystick value of 0.8, so each expectation below tells
    // which source was read.
    matched->Update(0.5f);
    unmatched->Update(-1.0f);
    CrossPlatformInputManager::SwitchActiveInputMethod(
        CrossPlatformInputManager::ActiveInputMethod::Hardware);
    engine::InputFeed::SetJoystickAxis(0, 0.8f);
    Step();
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.8f);
    // An axis that is not matched keeps its virtual value in hardware mode too.
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Radio"), -1.0f);
    CrossPlatformInputManager::SwitchActiveInputMethod(
        CrossPlatformInputManager::ActiveInputMethod::Touch);
    // The virtual value of 0.5 outlived the time in hardware mode and is back at once, without a
    // Step or a new Update.
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.5f);
}

TEST_F(CrossPlatformInputManagerTest, ButtonHandlerPressesItsButtonByMethodName) {
    auto* handler = Create("Jump button")->AddComponent<engine::ButtonHandler>();
    // The handler acts on whatever button or axis has this name, so it is set before any of its
    // methods is called.
    handler->Name = "Jump";
    // The method is looked up by its name as a string, and the result tells whether it was found.
    ASSERT_TRUE(handler->CallMethod("SetDownState"));
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Jump"));
    // The axis "Jump" exists beside the button "Jump", so the two kinds do not clash over a name.
    // Unlike the button, the axis needs no Step to be read.
    handler->CallMethod("SetAxisPositiveState");
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Jump"), 1.0f);
}

// A handle made before its axis exists reads it once registered, follows an axis registered
// anew under the name after the first was removed, and reads idle while none is there; reads
// through it look no name up while the registry stays as it is.
TEST_F(CrossPlatformInputManagerTest, HandlesFollowTheAxisRegisteredUnderTheirName) {
    const CrossPlatformInputManager::Handle steer("Steer");
    EXPECT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.0f);
    auto first = std::make_shared<VirtualAxis>("Steer");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(first));
    first->Update(0.25f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.25f);

    // The count is taken after the first read through the handle, as that read may have to look up
    // the newly registered axis. The reads that follow must add none.
    const auto before = engine::EngineStats::nameLookups;
    first->Update(0.5f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.5f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxisRaw(steer), 0.5f);
    EXPECT_EQ(engine::EngineStats::nameLookups, before);

    // The registry has changed, so the handle must notice that what it found before no longer
    // counts.
    first->Remove();
    EXPECT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.0f);
    first->Update(0.9f); // no longer registered: not seen
    EXPECT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.0f);
    // A different object under the same name. A handle still tied to the first axis would read 0.9
    // instead of -0.75.
    auto second = std::make_shared<VirtualAxis>("Steer");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(second));
    second->Update(-0.75f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis(steer), -0.75f);
    // Removal by name must reach the handle just as removal through the axis itself does.
    CrossPlatformInputManager::UnRegisterVirtualAxis("Steer");
    EXPECT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.0f);
    // A writer by name registers it again.
    CrossPlatformInputManager::SetAxis("Steer", 0.125f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis(steer), 0.125f);
}

// Buttons read through a handle give the same edges as by name, also for a button that a
// widget registers in place of one made by a writer.
TEST_F(CrossPlatformInputManagerTest, HandlesReadButtonEdgesOfTheButtonRegisteredNow) {
    // Made before any button of this name exists, so the handle has to find the button later.
    const CrossPlatformInputManager::Handle jump("Jump");
    Step();
    CrossPlatformInputManager::SetButtonDown("Jump");
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown(jump));
    EXPECT_TRUE(CrossPlatformInputManager::GetButton(jump));
    CrossPlatformInputManager::SetButtonUp("Jump");
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp(jump));
    EXPECT_FALSE(CrossPlatformInputManager::GetButton(jump));

    // The button created by SetButtonDown has to go first, as it holds the name and the widget's
    // registration would be refused.
    CrossPlatformInputManager::UnRegisterVirtualButton("Jump");
    auto widget = std::make_shared<VirtualButton>("Jump");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualButton(widget));
    widget->Pressed();
    Step();
    // The press was made on the widget's own object, so the handle has to read that one and not
    // the button it read before.
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown(jump));
}

} // namespace
