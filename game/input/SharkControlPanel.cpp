/*
 * Switches the shark panel's widgets as it opens and closes, and brings the get-out button back by
 * a delayed call. Awake publishes the panel for Instance, so callers have to wait until it has
 * run.
 */
#include "game/input/SharkControlPanel.h"

#include "engine/core/GameObject.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

#include <stdexcept>

namespace Game::Vehicle {

engine::Ptr<SharkControlPanel> SharkControlPanel::instance;

SharkControlPanel* SharkControlPanel::Instance() {
    if (!instance) {
        throw std::runtime_error("SharkControlPanel is not initialized");
    }
    return instance.get();
}

void SharkControlPanel::Awake() {
    instance = this;
}

void SharkControlPanel::SetComponentActiveStatus(bool status) {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), status);
    // Hidden for either status; only the delayed call shows it.
    PanelWidgets::Show(GetOutButton.get(), false);
}

void SharkControlPanel::OnOpen() {
    SetComponentActiveStatus(true);
    // Comes after the switch above, which hides the button this call will show.
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void SharkControlPanel::OnClose() {
    SetComponentActiveStatus(false);
}

void SharkControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void SharkControlPanel::RegisterMethods(engine::MethodTable& table) {
    // Uses the same constant as OnOpen, so the name it invokes finds this method.
    table.Add(DefferedGetOutButtonActivateName, &SharkControlPanel::DefferedGetOutButtonActivate);
}

} // namespace Game::Vehicle
