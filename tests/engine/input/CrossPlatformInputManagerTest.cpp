#include "engine/input/CrossPlatformInputManager.h"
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
    auto first = std::make_shared<VirtualAxis>("Horizontal", false);
    auto second = std::make_shared<VirtualAxis>("Horizontal", true);
    EXPECT_TRUE(CrossPlatformInputManager::RegisterVirtualAxis(first));
    EXPECT_FALSE(CrossPlatformInputManager::RegisterVirtualAxis(second));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "There is already a virtual axis named Horizontal registered."));

    first->Update(0.25f);
    second->Update(0.9f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.25f);
    // Removing the refused axis leaves the registered one in place.
    second->Remove();
    EXPECT_TRUE(CrossPlatformInputManager::AxisExists("Horizontal"));
    first->Remove();
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Horizontal"));
    EXPECT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.0f);
}

TEST_F(CrossPlatformInputManagerTest, ButtonPressedAndReleasedInOneFrameReportsBothEdges) {
    Step();
    CrossPlatformInputManager::SetButtonDown("Jump");
    CrossPlatformInputManager::SetButtonUp("Jump");
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Jump")); // not before the commit
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonUp("Jump"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButton("Jump"));
    Step();
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonDown("Jump"));
    EXPECT_FALSE(CrossPlatformInputManager::GetButtonUp("Jump"));
}

TEST_F(CrossPlatformInputManagerTest, HeldButtonReportsDownOnceAndHeldUntilReleased) {
    auto button = std::make_shared<VirtualButton>("Fire");
    ASSERT_TRUE(CrossPlatformInputManager::RegisterVirtualButton(button));
    EXPECT_FALSE(
        CrossPlatformInputManager::RegisterVirtualButton(std::make_shared<VirtualButton>("Fire")));
    button->Pressed();
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButton("Fire"));
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Fire"));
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
    EXPECT_FALSE(CrossPlatformInputManager::AxisExists("Lean"));
    EXPECT_FALSE(CrossPlatformInputManager::ButtonExists("Swim"));
    // A later widget can still register the name.
    EXPECT_TRUE(
        CrossPlatformInputManager::RegisterVirtualAxis(std::make_shared<VirtualAxis>("Lean")));
}

TEST_F(CrossPlatformInputManagerTest, HardwareModeReadsTheSettingsForMatchedNames) {
    auto matched = std::make_shared<VirtualAxis>("Horizontal", true);
    auto unmatched = std::make_shared<VirtualAxis>("Radio", false);
    CrossPlatformInputManager::RegisterVirtualAxis(matched);
    CrossPlatformInputManager::RegisterVirtualAxis(unmatched);
    matched->Update(0.5f);
    unmatched->Update(-1.0f);
    CrossPlatformInputManager::SwitchActiveInputMethod(
        CrossPlatformInputManager::ActiveInputMethod::Hardware);
    engine::InputFeed::SetJoystickAxis(0, 0.8f);
    Step();
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.8f);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Radio"), -1.0f);
    CrossPlatformInputManager::SwitchActiveInputMethod(
        CrossPlatformInputManager::ActiveInputMethod::Touch);
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Horizontal"), 0.5f);
}

TEST_F(CrossPlatformInputManagerTest, ButtonHandlerPressesItsButtonByMethodName) {
    auto* handler = Create("Jump button")->AddComponent<engine::ButtonHandler>();
    handler->Name = "Jump";
    ASSERT_TRUE(handler->CallMethod("SetDownState"));
    Step();
    EXPECT_TRUE(CrossPlatformInputManager::GetButtonDown("Jump"));
    handler->CallMethod("SetAxisPositiveState");
    EXPECT_FLOAT_EQ(CrossPlatformInputManager::GetAxis("Jump"), 1.0f);
}

} // namespace
