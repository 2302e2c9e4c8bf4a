/*
 * Drives the flight widgets and shows the exit button only after a delay. Opening switches the
 * widgets on, hides the button and schedules it to appear after GetInAnimationLength.
 */
#include "game/input/HelicopterControlPanel.h"

#include "engine/core/GameObject.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

#include <stdexcept>

namespace Game::Vehicle {

engine::Ptr<HelicopterControlPanel> HelicopterControlPanel::instance;

// Unlike a lookup that searches the scene, this throws until Awake has run.
HelicopterControlPanel* HelicopterControlPanel::Instance() {
    if (!instance) {
        throw std::runtime_error("HelicopterControlPanel is not initialized");
    }
    return instance.get();
}

void HelicopterControlPanel::Awake() {
    instance = this;
}

void HelicopterControlPanel::SetComponentActiveStatus(bool status) {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), status);
    // The button is hidden for both values of status; only the delayed call shows it.
    PanelWidgets::Show(GetOutButton.get(), false);
}

void HelicopterControlPanel::OnOpen() {
    SetComponentActiveStatus(true);
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void HelicopterControlPanel::OnClose() {
    SetComponentActiveStatus(false);
}

void HelicopterControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void HelicopterControlPanel::RegisterMethods(engine::MethodTable& table) {
    // Invoke in OnOpen uses this same name constant, so the registered name and the scheduled one
    // stay in step.
    table.Add(DefferedGetOutButtonActivateName,
              &HelicopterControlPanel::DefferedGetOutButtonActivate);
}

} // namespace Game::Vehicle
