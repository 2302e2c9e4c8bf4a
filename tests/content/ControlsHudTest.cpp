/*
 * Checks that the on-screen controls of the "Game" scene offer each input name exactly once for
 * the panel being shown. The fixture loads the scene and counts the names provided by the active
 * widgets under the controls node, so a doubled name shows as 2 and a missing one is absent from
 * the map. One test switches through the panels and compares these counts, and the registered
 * virtual axes, with a table. The other drives the fire area by touch and follows which pad owns
 * the look axis. A switch or a touch is followed by a step before its result is read, except for
 * the loss of focus, which must act at once.
 */
#include "content/scenes/ControlsHud.h"
#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/World.h"
#include "game/input/ButtonOnDown.h"
#include "game/input/ControlButtonManager.h"
#include "game/input/Controls.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/LookControlsSwitcher.h"
#include "game/input/MechControlPanel.h"
#include "game/input/TouchPad.h"
#include "game/input/Wheel.h"
#include "tests/support/SceneFixture.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::CrossPlatformInputManager;
using engine::GameObject;
using Names = std::map<std::string, int>;

// The "Game" scene as the game builds it.
class ControlsHudTest : public testing_support::SceneFixture {
protected:
    // The scene is loaded at once and stepped, so that the widgets have started and registered
    // their names before a test reads them.
    ControlsHudTest() {
        content::RegisterContent(world());
        world().LoadSceneNow("Game");
        Step();
        controls = GameObject::Find(content::scenes::ControlsNode);
    }

    // Leaves out the axis that the widget's option turns off: OnlyVertical skips x, OnlyHorizontal
    // skips y, and any other option counts both.
    static void AddAxes(Names& names, AxisOption option, const std::string& x,
                        const std::string& y) {
        if (option != AxisOption::OnlyVertical) {
            ++names[x];
        }
        if (option != AxisOption::OnlyHorizontal) {
            ++names[y];
        }
    }

    // Axis names of every enabled widget under the node.
    Names Axes() const {
        Names names;
        // The search takes in inactive children, so each widget is then filtered by its own state.
        // Widgets of the hidden panels are found here but not counted.
        for (auto* w : controls->GetComponentsInChildren<Joystick>(true)) {
            if (w->isActiveAndEnabled()) {
                AddAxes(names, w->axesToUse, w->horizontalAxisName, w->verticalAxisName);
            }
        }
        for (auto* w : controls->GetComponentsInChildren<JoyPad>(true)) {
            if (w->isActiveAndEnabled()) {
                AddAxes(names, w->AxesToUse, w->HorizontalAxisName, w->VerticalAxisName);
            }
        }
        for (auto* w : controls->GetComponentsInChildren<TouchPad>(true)) {
            if (w->isActiveAndEnabled()) {
                AddAxes(names, w->AxesToUse, w->HorizontalAxisName, w->VerticalAxisName);
            }
        }
        for (auto* w : controls->GetComponentsInChildren<Wheel>(true)) {
            if (w->isActiveAndEnabled()) {
                ++names[w->horizontalAxisName];
            }
        }
        // These widgets carry a single axis name each and have no option to consult, so the name
        // is counted directly.
        for (auto* w : controls->GetComponentsInChildren<ControlButtonManager>(true)) {
            if (w->isActiveAndEnabled()) {
                ++names[w->AxisName];
            }
        }
        return names;
    }

    // Button names of the shown HUD buttons and of the fire areas.
    Names Buttons() const {
        Names names;
        for (auto* handler : controls->GetComponentsInChildren<engine::ButtonHandler>(true)) {
            // A handler counts only if it has a ButtonOnDown beside it and its whole chain of
            // parents is active. Handlers without that component are passed over.
            if (handler->gameObject()->activeInHierarchy() &&
                handler->GetComponent<ButtonOnDown>() != nullptr) {
                ++names[handler->Name];
            }
        }
        // A fire area provides several buttons at once, so each name in its list is counted. A
        // shown button with one of the same names would raise the count to 2 and fail the
        // comparison.
        for (auto* switcher : controls->GetComponentsInChildren<LookControlsSwitcher>(true)) {
            if (switcher->isActiveAndEnabled()) {
                for (const std::string& name : switcher->InputButtons) {
                    ++names[name];
                }
            }
        }
        return names;
    }

    // Builds the expected map, with a count of 1 for each name. Comparing it for equality with
    // Axes or Buttons catches missing, extra and doubled names in one go.
    static Names Once(const std::vector<std::string>& names) {
        Names once;
        for (const std::string& name : names) {
            once[name] = 1;
        }
        return once;
    }

    GameObject* controls = nullptr;
};

// One row of the table: the panel to switch to and the complete set of names it must provide, not
// just some of them.
struct PanelCase {
    ControlsType type;
    int subPanel; // of the character panel; -1 for the others
    std::vector<std::string> axes;
    std::vector<std::string> buttons;
};

// The rows run in order within one scene, so each also tests the change from the panel before it.
// The first on-foot row comes again at the end, to show that going through the vehicles leaves
// nothing behind.
TEST_F(ControlsHudTest, EachPanelProvidesTheNamesItsVehicleReadsOnce) {
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(ControlsPanelManager::Instance(), controls->GetComponent<ControlsPanelManager>());
    const std::vector<std::string> look = {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"};
    // Takes its list by value and appends the four look axes, so with({"Radio"}) gives Radio and
    // then those four.
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.end(), look.begin(), look.end());
        return more;
    };
    const PanelCase cases[] = {
        {ControlsType::Character,
         0,
         look,
         // The on-foot kick button shows only while something stands within the kick's reach.
         {"Reset", "Aim", "Fire", "Crouch", "Walk", "Jump", "Sprint", "Jab", "Cross", "ShootRope",
          "Fly", "Action"}},
        {ControlsType::Character,
         1,
         look,
         {"Reset", "Aim", "Fire", "Sprint", "Jab", "Cross", "ShootRope", "Fly", "Action",
          "SuperKick"}},
        {ControlsType::Car, -1, with({"Radio"}), {}},
        {ControlsType::Moto, -1, with({"Lean"}), {}},
        {ControlsType::Bike, -1, with({"Lean"}), {"Jump"}},
        {ControlsType::Tank, -1, look, {"Fire", "Fire2"}},
        {ControlsType::Copter, -1, with({"Vertical_Heli"}), {"Fire", "Fire2"}},
        {ControlsType::Aircraft, -1, with({"Vertical_Heli"}), {"Fire", "Fire2"}},
        {ControlsType::Mech, -1, look, {"Fire", "Fire2", "Jump", "TurnLeft", "TurnRight"}},
        {ControlsType::Shark, -1, look, {"Swim", "Sprint"}},
        {ControlsType::Ball, -1, look, {"Jump", "Action"}},
        {ControlsType::Character,
         0,
         look,
         // The on-foot kick button shows only while something stands within the kick's reach.
         {"Reset", "Aim", "Fire", "Crouch", "Walk", "Jump", "Sprint", "Jab", "Cross", "ShootRope",
          "Fly", "Action"}},
    };
    // The union of the axes in all rows. It lets each panel be checked for axes it must not
    // provide as well as for its own.
    std::set<std::string> everyAxis;
    for (const PanelCase& c : cases) {
        everyAxis.insert(c.axes.begin(), c.axes.end());
    }
    for (const PanelCase& c : cases) {
        const std::string label =
            std::string(engine::EnumName(c.type)) + " " + std::to_string(c.subPanel);
        // The character panel has sub-panels and is chosen together with an index. The rows marked
        // -1 are chosen by type alone.
        if (c.subPanel >= 0) {
            Controls::SetControlsSubPanel(c.type, c.subPanel);
        } else {
            Controls::SetControlsByType(c.type);
        }
        // The Mech row expects TurnLeft and TurnRight, so the side-rotation buttons are enabled
        // before the names are counted.
        if (c.type == ControlsType::Mech) {
            MechControlPanel::Instance()->EnableToSideRotationButtons();
        }
        Step();
        EXPECT_EQ(ControlsPanelManager::Instance()->ActivePanel()->GetPanelType(), c.type);
        EXPECT_EQ(Axes(), Once(c.axes)) << label;
        EXPECT_EQ(Buttons(), Once(c.buttons)) << label;
        // Looks at the registered axes, not the widgets. After the car, for example, Radio must be
        // gone again when the Moto row is checked.
        for (const std::string& axis : everyAxis) {
            const bool provided = Once(c.axes).contains(axis);
            EXPECT_EQ(CrossPlatformInputManager::AxisExists(axis), provided) << label << axis;
        }
        if (c.type != ControlsType::Character) {
            engine::Transform* panel = ControlsPanelManager::Instance()->GetControlPanel(c.type);
            EXPECT_NE(panel->Find("GetOutButton"), nullptr) << label;
        }
    }
    EXPECT_FALSE(log().Contains("already a virtual"));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ControlsHudTest, FireAreaHoldsAimAndFireAndSteersTheLook) {
    GameObject* fireArea =
        controls->transform()->Find("Character/OnGroundControls/FireArea")->gameObject();
    auto* pad = fireArea->GetComponent<JoyPad>();
    auto* lookPad = controls->transform()
                        ->Find("Character/OnGroundControls/RotatePad")
                        ->GetComponent<TouchPad>();
    // The fire area's own pad starts disabled, so the look belongs to the rotate pad until a
    // finger lands on the fire area.
    ASSERT_FALSE(pad->enabled());
    engine::InputFeed::TouchBegan(4, {1180, 100});
    Step();
    EXPECT_TRUE(Controls::GetButton("Aim"));
    EXPECT_TRUE(Controls::GetButton("Fire"));
    EXPECT_TRUE(Controls::GetButtonDown("Fire"));
    EXPECT_TRUE(pad->enabled());
    EXPECT_FALSE(lookPad->enabled());
    engine::InputFeed::TouchMoved(4, {1220, 140});
    Step();
    // Compares the axis objects themselves. The name stays the same while its owner changes, so
    // this tells which pad feeds the look.
    EXPECT_EQ(CrossPlatformInputManager::VirtualAxisReference("Horizontal_R"),
              pad->Axes().horizontal);
    // The finger moved 40 pixels to the right, and the axis gives that as a share of a 1280 pixel
    // width: 0.03125.
    EXPECT_FLOAT_EQ(Controls::GetAxis("Horizontal_R"), 40.0f / 1280.0f);
    engine::InputFeed::TouchEnded(4);
    Step();
    EXPECT_FALSE(Controls::GetButton("Aim"));
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_EQ(CrossPlatformInputManager::VirtualAxisReference("Horizontal_R"),
              lookPad->Axes().horizontal);
    EXPECT_FALSE(log().Contains("already a virtual"));

    // Losing focus while held lets go as a lifted finger does.
    engine::InputFeed::TouchBegan(5, {1180, 100});
    Step();
    ASSERT_TRUE(Controls::GetButton("Fire"));
    // No step follows, so the release has to happen within the focus call itself. The finger is
    // never lifted, which makes the loss of focus the sole cause.
    world().SendApplicationFocus(false);
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_FALSE(pad->enabled());
    EXPECT_TRUE(lookPad->enabled());
    // An id of -1 means that the pad follows no finger, so a later touch can take hold of it.
    EXPECT_EQ(pad->id, -1);
}

} // namespace
