// The tutorial's debug tool and its button: one interface state shown with its parents, every
// image off; the "Test UI" button asks for the stick-aim state.

#include "game/missions/TrainingUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/missions/TestUImanagers.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Game::GlobalComponent::Qwest::StateUI;
using Game::GlobalComponent::Training::TrainingUIManager;

// A small canvas tree for the tool to work on: Canvas holds Hud, Hud holds AimGroup and MoveStick,
// and AimGroup holds AimStick. Hud stays on while the three below it start off, so a test can tell
// an object the tool switched on from one that was already visible.
class TrainingUIManagerTest : public testing_support::SceneFixture {
protected:
    TrainingUIManagerTest() {
        engine::Screen::SetResolution(800, 600);
        canvas = Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        hud = Child("Hud", canvas);
        aimGroup = Child("AimGroup", hud);
        aimStick = Child("AimStick", aimGroup);
        moveStick = Child("MoveStick", hud);
        aimGroup->SetActive(false);
        aimStick->SetActive(false);
        moveStick->SetActive(false);
    }

    GameObject* Child(const char* name, GameObject* parent) {
        GameObject* object = Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(parent->transform(), false);
        object->AddComponent<engine::ui::Image>();
        return object;
    }
    // Canvas and UIGroups are assigned while the construction scope is still open. The first test
    // reads the five recorded objects right after this call, with no frame stepped, so the canvas
    // has to be set in here and not by the caller.
    TrainingUIManager* MakeTool() {
        engine::World::ConstructionScope scope(world());
        auto* tool = Create("TrainingUI")->AddComponent<TrainingUIManager>();
        tool->Canvas = canvas->GetComponent<engine::Canvas>();
        // AimGroup is left out of both groups on purpose: it can come on only as the parent of
        // AimStick.
        tool->UIGroups = {{StateUI::JosticAim, {aimStick}}, {StateUI::JosticMove, {moveStick}}};
        return tool;
    }
    static bool ImageOn(const GameObject* object) {
        return object->GetComponent<engine::ui::Image>()->enabled();
    }

    GameObject* canvas = nullptr;
    GameObject* hud = nullptr;
    GameObject* aimGroup = nullptr;
    GameObject* aimStick = nullptr;
    GameObject* moveStick = nullptr;
};

TEST_F(TrainingUIManagerTest, AStateShowsItsElementsWithTheirParentsAndNoImages) {
    EXPECT_EQ(TrainingUIManager::Instance(), nullptr);
    TrainingUIManager* tool = MakeTool();
    ASSERT_EQ(TrainingUIManager::Instance(), tool) << "found in the scene";
    // What was on when it was made: the canvas, the HUD and the three below it.
    ASSERT_EQ(tool->RecordedObjects().size(), 5u);
    // Counting from the canvas, index 1 is Hud, which was on, and index 2 is the first of the
    // objects that the constructor switched off. The flags hold the state from before
    // StartTrainig.
    EXPECT_TRUE(tool->RecordedObjects()[1].active);
    EXPECT_FALSE(tool->RecordedObjects()[2].active);

    tool->StartTrainig(StateUI::JosticAim);
    // activeInHierarchy needs the whole chain of parents on, so this fails if the tool switches on
    // the listed element but leaves AimGroup off.
    EXPECT_TRUE(aimStick->activeInHierarchy());
    EXPECT_TRUE(aimGroup->activeSelf());
    EXPECT_FALSE(moveStick->activeSelf());
    // MoveStick is in the list although its object stays off: the images go off across the whole
    // tree, not just in the group being shown.
    for (const GameObject* object : {hud, aimGroup, aimStick, moveStick}) {
        EXPECT_FALSE(ImageOn(object)) << object->name();
    }
}

TEST_F(TrainingUIManagerTest, TheTestUiButtonShowsTheStickAimState) {
    MakeTool();
    Create("Debug")->AddComponent<TestUImanagers>();
    Step();
    // The button exists only as something drawn during a frame, so the Step above has to come
    // before this read.
    const auto& drawn = engine::GuiSystem::Of(world()).lastRepaint();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Test UI");
    EXPECT_EQ(drawn[0].rect, engine::Rect(300, 302, 50, 30));
    EXPECT_FALSE(aimStick->activeSelf());
    // A click inside it (the mouse in screen pixels, y up).
    engine::InputFeed::MouseMove({320, 600 - 315});
    // Press and release get a frame each. The GUI point (320, 315) lies 20 right of and 13 below
    // the button's corner (300, 302), inside its 50 by 30; the mouse counts y from the bottom,
    // hence 600 - 315.
    engine::InputFeed::MouseDown(0);
    Step();
    engine::InputFeed::MouseUp(0);
    Step();
    EXPECT_TRUE(aimStick->activeInHierarchy());
    EXPECT_FALSE(moveStick->activeSelf());
    EXPECT_FALSE(ImageOn(hud));
}

// The same click with no tool in the scene has to end in a log line and leave the interface as it
// was.
TEST_F(TrainingUIManagerTest, TheButtonWithoutATool) {
    Create("Debug")->AddComponent<TestUImanagers>();
    engine::InputFeed::MouseMove({320, 600 - 315});
    engine::InputFeed::MouseDown(0);
    Step();
    engine::InputFeed::MouseUp(0);
    Step();
    EXPECT_TRUE(log().Contains("no TrainingUIManager"));
    EXPECT_FALSE(aimStick->activeSelf());
}

} // namespace
