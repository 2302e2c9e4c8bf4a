/*
 * Shows and hides the mech controls as the panel opens and closes. OnOpen turns on look and move
 * at once and schedules the get-out button by name after GetInAnimationLength; OnClose switches
 * these off again. The latest panel to run Awake is the one Instance() returns.
 */
#include "game/input/MechControlPanel.h"

#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

#include <stdexcept>

engine::Ptr<MechControlPanel> MechControlPanel::instance;

MechControlPanel* MechControlPanel::Instance() {
    if (!instance) {
        throw std::runtime_error("MechControlPanel is not initialized");
    }
    return instance.get();
}

void MechControlPanel::Awake() {
    instance = this;
}

void MechControlPanel::OnOpen() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), true);
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), false);
    PanelWidgets::Show(GetOutButton.get(), false);
}

void MechControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void MechControlPanel::EnableToSideRotationButtons() {
    PanelWidgets::Show(RotateLeft.get(), true);
    PanelWidgets::Show(RotateRight.get(), true);
}

void MechControlPanel::RegisterMethods(engine::MethodTable& table) {
    // Invoke in OnOpen finds the method by this name, so both must use the same constant.
    table.Add(DefferedGetOutButtonActivateName, &MechControlPanel::DefferedGetOutButtonActivate);
}
