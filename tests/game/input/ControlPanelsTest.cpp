/*
 * Checks how a request for controls becomes a visible panel. Controls passes a vehicle type or a
 * panel type to the manager, which closes the panel shown and opens the one registered for that
 * type; a sub-panel index goes on to the character panel, which swaps its own widgets. The manager
 * registers the panels as it sets up, so a test hands the panels it needs to Build, which adds
 * them before the manager. The later tests cover the delayed get-out buttons, the accessors of
 * panels that do not exist yet, and faulty set-ups.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Log.h"
#include "game/input/AircraftControlPanel.h"
#include "game/input/Controls.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/HelicopterControlPanel.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/MechControlPanel.h"
#include "game/input/SharkControlPanel.h"
#include "game/input/SubPanel.h"
#include "game/input/SubPanelsController.h"
#include "game/input/TankControlPanel.h"
#include "game/input/TouchPad.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/game/input/TouchFixture.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A panel that counts its opens and closes.
class CountingPanel : public ControlPanel {
public:
    int opens = 0;
    int closes = 0;
    // The overrides count and do nothing more. The tests still see these panels become active with
    // their animators open, so that part of a switch must not be expected from OnOpen and OnClose.
    void OnOpen() override { ++opens; }
    void OnClose() override { ++closes; }
};

// The smallest controller a panel can use here: one state and the "Open" flag, which the tests
// read back to see whether the panel's animator was told to open.
const char* const PanelController = R"({"name": "Panel",
  "parameters": [{"name": "Open", "type": "Bool", "default": false}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle",
    "states": [{"name": "Idle"}]}}]})";

// "Controls" with a menu panel switcher and a manager over the panels a test adds; the
// character panel (sub-panels 0 on foot and 1 flying, each with a stick and a look pad) is
// the start panel.
class ControlPanelsTest : public touch_testing::TouchFixture {
protected:
    ControlPanelsTest() : controller(engine::AnimatorControllerLoader::FromJson(PanelController)) {}

    // Builds the node; `more` adds panels before the manager wakes.
    void Build(const std::function<void()>& more = {}) {
        // Everything is added within one scope with the manager last, so by the time it wakes the
        // panels are in place and have their types and links.
        engine::World::ConstructionScope scope(world());
        controls = Rect("Controls", nullptr, {0, 0}, {0, 0}, {800, 600}, false);
        menu = controls->AddComponent<MenuPanelManager>();
        GameObject* characterObject = Panel("Character", true);
        character = characterObject->AddComponent<SubPanelsController>();
        character->ControlsType = ControlsType::Character;
        // The first sub-panel starts active and the second inactive. Their sticks use the same
        // axis names, so the two must not be live together; a switch has to close one before it
        // opens the other.
        for (int i = 0; i < 2; ++i) {
            GameObject* sub = Rect(i == 0 ? "OnFoot" : "Flying", characterObject, {0, 0}, {0, 0},
                                   {800, 600}, false);
            auto* panel = sub->AddComponent<SubCharacterPanel>();
            panel->MoveJoystick =
                Rect("Stick", sub, {0, 0}, {0, 0}, {300, 300})->AddComponent<Joystick>();
            panel->RotatePad =
                Rect("Look", sub, {1, 0}, {0, 0}, {300, 300})->AddComponent<TouchPad>();
            // The look pad and the aim pad below share the names Horizontal_R and Vertical_R. The
            // aim pad is therefore disabled before the sub-panel is used, so that one of the two
            // provides those axes.
            panel->RotatePad->HorizontalAxisName = "Horizontal_R";
            panel->RotatePad->VerticalAxisName = "Vertical_R";
            panel->AimJoystick =
                Rect("Aim", sub, {1, 0}, {0, 0}, {100, 100})->AddComponent<JoyPad>();
            panel->AimJoystick->HorizontalAxisName = "Horizontal_R";
            panel->AimJoystick->VerticalAxisName = "Vertical_R";
            panel->AimJoystick->SetEnabled(false);
            sub->SetActive(i == 0);
            subPanels.push_back(panel);
            character->ControlPanels.push_back(sub);
        }
        // The menu knows its first panel by its animator, and the manager finds its start panel
        // through it. This is set before the hook runs, so that a test can clear it again.
        menu->FirstOpen = characterObject->GetComponent<engine::Animator>();
        if (more) {
            more();
        }
        manager = controls->AddComponent<ControlsPanelManager>();
    }

    // Panels other than the start panel are created inactive, so a panel component added to one of
    // them does not wake until a switch shows it.
    GameObject* Panel(const std::string& name, bool active) {
        GameObject* object = Rect(name, controls, {0, 0}, {0, 0}, {800, 600}, false);
        object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        object->SetActive(active);
        return object;
    }

    CountingPanel* Counting(const std::string& name, ControlsType type) {
        auto* panel = Panel(name, false)->AddComponent<CountingPanel>();
        panel->ControlsType = type;
        return panel;
    }

    // A pilot's panel with a visible get-out button.
    template <class T> T* Pilot(const std::string& name, ControlsType type) {
        GameObject* object = Panel(name, false);
        auto* panel = object->AddComponent<T>();
        panel->ControlsType = type;
        panel->GetOutButton = Rect("GetOutButton", object, {1, 1}, {0, 0}, {100, 100});
        return panel;
    }

    // Gives None when no panel is active, so tests can compare types without checking for null
    // first.
    [[nodiscard]] ControlsType Active() const {
        return manager->ActivePanel() != nullptr ? manager->ActivePanel()->GetPanelType()
                                                 : ControlsType::None;
    }

    std::shared_ptr<engine::AnimatorController> controller;
    GameObject* controls = nullptr;
    MenuPanelManager* menu = nullptr;
    SubPanelsController* character = nullptr;
    // In the same order as the character's ControlPanels, so an index passed to
    // SetControlsSubPanel is also the index here.
    std::vector<SubCharacterPanel*> subPanels;
    ControlsPanelManager* manager = nullptr;
};

TEST_F(ControlPanelsTest, VehicleTypesSwitchToTheirPanelsAndTheOthersKeepIt) {
    std::vector<CountingPanel*> vehicles;
    Build([&] {
        for (ControlsType type :
             {ControlsType::Car, ControlsType::Moto, ControlsType::Bike, ControlsType::Tank,
              ControlsType::Copter, ControlsType::Mech, ControlsType::Aircraft, ControlsType::Shark,
              ControlsType::Ball, ControlsType::Boat, ControlsType::Plane}) {
            vehicles.push_back(Counting(std::string(engine::EnumName(type)), type));
        }
    });
    Step();
    ASSERT_EQ(ControlsPanelManager::Instance(), manager);
    ASSERT_EQ(Active(), ControlsType::Character);
    const struct {
        VehicleType vehicle;
        // Empty means that the request is ignored and the panel already shown stays.
        std::optional<ControlsType> panel;
    } table[] = {
        {VehicleType::Car, ControlsType::Car},
        {VehicleType::Motorbike, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},
        {VehicleType::Tank, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter},
        {VehicleType::Mech, ControlsType::Mech},
        {VehicleType::Aircraft, ControlsType::Aircraft},
        {VehicleType::Shark, ControlsType::Shark},
        {VehicleType::Ball, ControlsType::Ball},
        // Boat and Plane panels exist here, and still nothing switches.
        {VehicleType::None, std::nullopt},
        {VehicleType::Any, std::nullopt},
        {VehicleType::Boat, std::nullopt},
        {VehicleType::Plane, std::nullopt},
    };
    for (const auto& row : table) {
        // Every row starts from the car panel, so a row that switches nothing has a known panel to
        // keep, whatever the row before it did.
        Controls::SetControlsByType(ControlsType::Car);
        Controls::SetControlsByVehicle(row.vehicle);
        const ControlsType expected = row.panel.value_or(ControlsType::Car);
        EXPECT_EQ(Active(), expected) << engine::EnumName(row.vehicle);
        // Only the shown panel is active, with its animator open.
        for (const auto& [type, panel] : manager->Panels()) {
            EXPECT_EQ(panel->gameObject()->activeSelf(), type == expected)
                << engine::EnumName(row.vehicle) << " " << engine::EnumName(type);
        }
        EXPECT_TRUE(manager->ActivePanel()->GetPanelAnimator()->GetBool("Open"));
    }
    for (CountingPanel* panel : vehicles) {
        // Each open must be matched by a close, except on the panel still shown, which has one
        // open more. A panel left open or closed twice during the table would break the balance.
        EXPECT_EQ(panel->opens, panel->closes + (panel == manager->ActivePanel() ? 1 : 0));
    }
}

TEST_F(ControlPanelsTest, SwitchingToTheActivePanelOrAnUnknownTypeCallsNothing) {
    CountingPanel* car = nullptr;
    Build([&] { car = Counting("Car", ControlsType::Car); });
    Step();
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_EQ(car->opens, 1);
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsByType(ControlsType::Tank); // no such panel
    EXPECT_EQ(car->opens, 1);
    EXPECT_EQ(car->closes, 0);
    EXPECT_EQ(Active(), ControlsType::Car);
    // The two ways of naming a missing panel differ: the switch above ignores it and keeps the
    // car, while asking for the panel directly throws, so callers have to know that the type is
    // registered.
    EXPECT_THROW((void)manager->GetControlPanel(ControlsType::Tank), std::out_of_range);
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Car), car->transform());
}

TEST_F(ControlPanelsTest, SubPanelSwitchesItsWidgetsOnceAndIgnoresBadIndices) {
    CountingPanel* car = nullptr;
    Build([&] { car = Counting("Car", ControlsType::Car); });
    Step();
    Joystick* footStick = subPanels[0]->MoveJoystick.get();
    Joystick* flyStick = subPanels[1]->MoveJoystick.get();
    // Looks up whichever axis is registered under the name at that moment, so comparing it with a
    // stick's own axis shows which stick is providing the input.
    const auto provider = [] {
        return engine::CrossPlatformInputManager::VirtualAxisReference("Horizontal");
    };
    ASSERT_EQ(provider(), footStick->Axes().horizontal);

    // The walking stick has to be closed, which disables it and frees "Horizontal", before the
    // flying stick can register the same name. The look pads hand over Horizontal_R in the same
    // way.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_FALSE(subPanels[0]->gameObject()->activeSelf());
    EXPECT_FALSE(footStick->enabled()); // closed
    EXPECT_TRUE(subPanels[1]->gameObject()->activeSelf());
    EXPECT_EQ(provider(), flyStick->Axes().horizontal);
    EXPECT_EQ(engine::CrossPlatformInputManager::VirtualAxisReference("Horizontal_R"),
              subPanels[1]->RotatePad->Axes().horizontal);

    flyStick->SetEnabled(false); // a second ask must not open the sub-panel again
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_FALSE(flyStick->enabled());
    flyStick->SetEnabled(true);

    // With two sub-panels the valid indices are 0 and 1: 2 is just past the end, 7 is far past it
    // and -1 is below it. Each must leave the current sub-panel open and its stick enabled.
    for (int bad : {2, 7, -1}) {
        Controls::SetControlsSubPanel(ControlsType::Character, bad);
        EXPECT_EQ(character->currentPanelIndex, 1) << bad;
        EXPECT_TRUE(subPanels[1]->gameObject()->activeSelf()) << bad;
        EXPECT_TRUE(flyStick->enabled()) << bad;
    }
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no sub-panel -1"));

    // From a vehicle: the panel switch, then the sub-panel.
    Controls::SetControlsByType(ControlsType::Car);
    // One call does both steps: the car is closed once and the character panel shown, then
    // sub-panel 0 replaces 1, which was still the current one.
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_EQ(Active(), ControlsType::Character);
    EXPECT_EQ(car->closes, 1);
    EXPECT_TRUE(subPanels[0]->gameObject()->activeSelf());
    EXPECT_TRUE(footStick->enabled());
    // Opening a sub-panel again must not switch on the aim pad, which would claim the look pad's
    // axis names. The next line checks that no such double registration was logged in the whole
    // test.
    EXPECT_FALSE(subPanels[0]->AimJoystick->enabled());
    EXPECT_FALSE(log().Contains("already a virtual"));
}

TEST_F(ControlPanelsTest, AircraftGetOutButtonHidesAtOnceAndShowsFiveSecondsLater) {
    Game::Vehicle::AircraftControlPanel* aircraft = nullptr;
    CountingPanel* car = nullptr;
    Build([&] {
        aircraft = Pilot<Game::Vehicle::AircraftControlPanel>("Aircraft", ControlsType::Aircraft);
        car = Counting("Car", ControlsType::Car);
    });
    Step();
    GameObject* button = aircraft->GetOutButton.get();
    Controls::SetControlsByVehicle(VehicleType::Aircraft);
    EXPECT_FALSE(button->activeSelf());
    // 4.9 s and then 0.2 s more put one check on each side of the 5 s delay without depending on
    // the exact frame.
    RunFor(4.9f);
    EXPECT_FALSE(button->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(button->activeSelf());

    // Left after 1 s: the close hides the button but leaves the entry's pending show, which
    // still comes 5 s after the entry.
    Controls::SetControlsByVehicle(VehicleType::Car);
    Controls::SetControlsByVehicle(VehicleType::Aircraft);
    EXPECT_FALSE(button->activeSelf());
    RunFor(1.0f);
    Controls::SetControlsByVehicle(VehicleType::Car);
    EXPECT_FALSE(button->activeSelf());
    // 1 s in the aircraft plus 3.9 s in the car is 4.9 s after the entry, and the last 0.2 s
    // brings it to 5.1 s. The pending show therefore runs on although its panel is no longer the
    // active one.
    RunFor(3.9f);
    EXPECT_FALSE(button->activeSelf());
    RunFor(0.2f);
    EXPECT_TRUE(button->activeSelf()) << "5 s after the entry, despite the close at 1 s";
}

TEST_F(ControlPanelsTest, TankShowsItsGetOutButtonAfterItsEditorDelay) {
    TankControlPanel* tank = nullptr;
    Build([&] {
        GameObject* object = Panel("Tank", false);
        tank = object->AddComponent<TankControlPanel>();
        tank->ControlsType = ControlsType::Tank;
        tank->GetOutButton = Rect("GetOutButton", object, {1, 1}, {0, 0}, {100, 100});
        // Hidden at the start, so that finding it active later proves that the panel showed it.
        tank->GetOutButton->SetActive(false);
    });
    Step();
    // The tank's object has been inactive since it was built, so its panel has not woken and
    // Instance() throws. The first switch to it wakes it, and from then on Instance() returns it.
    EXPECT_THROW((void)TankControlPanel::Instance(), std::runtime_error); // not woken yet
    Controls::SetControlsByVehicle(VehicleType::Tank);
    EXPECT_EQ(TankControlPanel::Instance(), tank);
    Step(); // the default delay of 0 s
    EXPECT_TRUE(tank->GetOutButton->activeSelf());
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(tank->GetOutButton->activeSelf());
}

TEST_F(ControlPanelsTest, PanelAccessorsNameTheirClassBeforeAPanelExists) {
    // Build is not called in this test, so no panel of any kind exists. Each accessor is paired
    // with its full message, since the class name in it is what tells the panels apart.
    const std::vector<std::pair<std::function<void()>, std::string>> accessors = {
        {[] { (void)TankControlPanel::Instance(); }, "TankControlPanel is not initialized"},
        {[] { (void)MechControlPanel::Instance(); }, "MechControlPanel is not initialized"},
        {[] { (void)Game::Vehicle::AircraftControlPanel::Instance(); },
         "AircraftControlPanel is not initialized"},
        {[] { (void)Game::Vehicle::HelicopterControlPanel::Instance(); },
         "HelicopterControlPanel is not initialized"},
        {[] { (void)Game::Vehicle::SharkControlPanel::Instance(); },
         "SharkControlPanel is not initialized"},
    };
    for (const auto& [call, text] : accessors) {
        try {
            call();
            // Reached when the accessor returned instead of throwing; without this line such a
            // call would pass unnoticed.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), text);
        }
    }
}

TEST_F(ControlPanelsTest, DuplicateTypeStopsTheSetUpAndLeavesTheRestUnregistered) {
    CountingPanel* first = nullptr;
    CountingPanel* second = nullptr;
    CountingPanel* after = nullptr;
    // The order matters: panels are registered in the order they are added. The first car panel
    // gets in, the second stops the set-up, and the tank, added last, is never reached.
    Build([&] {
        first = Counting("Car", ControlsType::Car);
        second = Counting("CarAgain", ControlsType::Car);
        after = Counting("Tank", ControlsType::Tank);
    });
    Step();
    EXPECT_TRUE(log().Contains("CarAgain has the ControlsType Car"));
    EXPECT_EQ(manager->Panels().at(ControlsType::Car).get(), first);
    EXPECT_EQ(manager->Panels().count(ControlsType::Tank), 0u) << "the set-up stopped";
    // The tank panel exists in the scene but is not registered, so this request is treated like
    // one for an unknown type and opens nothing.
    Controls::SetControlsByType(ControlsType::Tank);
    EXPECT_EQ(after->opens, 0);
    EXPECT_EQ(second->opens, 0);
}

TEST_F(ControlPanelsTest, NoStartPanelLeavesTheManagerWithoutAnActivePanel) {
    // The hook runs after Build has set FirstOpen and before the manager is added, so the manager
    // finds no start panel.
    Build([&] { menu->FirstOpen = nullptr; });
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "for a ControlPanel or MenuPanelManager"));
    EXPECT_TRUE(log().Contains("Can't find ControlPanel component or MenuPanelManager"));
    EXPECT_EQ(manager->ActivePanel(), nullptr);
    // The panels were registered all the same; what is missing is the one to begin with, so the
    // first explicit switch gives the manager an active panel.
    Controls::SetControlsByType(ControlsType::Character); // still switches
    EXPECT_EQ(Active(), ControlsType::Character);
}

} // namespace
