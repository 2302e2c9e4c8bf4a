/*
 * Switches the aircraft's look and move controls together with the panel and brings up the get-out
 * button later. Opening and closing both go through SetComponentActiveStatus, and the delayed step
 * is invoked by the name that RegisterMethods adds. The panel is reached through a static link set
 * in Awake.
 */
#include "game/input/AircraftControlPanel.h"

#include "engine/core/GameObject.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/PanelWidgets.h"
#include "game/input/TouchPad.h"

#include <stdexcept>

namespace Game::Vehicle {

engine::Ptr<AircraftControlPanel> AircraftControlPanel::instance;

AircraftControlPanel* AircraftControlPanel::Instance() {
    if (!instance) {
        // Before Awake has run this throws, so callers get no null to test for.
        throw std::runtime_error("AircraftControlPanel is not initialized");
    }
    return instance.get();
}

void AircraftControlPanel::Awake() {
    instance = this;
}

void AircraftControlPanel::SetComponentActiveStatus(bool status) {
    PanelWidgets::SetLookAndMove(AimJoystick.get(), RotatePad.get(), MoveJoystick.get(), status);
    // Hidden for both statuses: on opening, the button has to wait for the delayed call.
    PanelWidgets::Show(GetOutButton.get(), false);
}

void AircraftControlPanel::OnOpen() {
    SetComponentActiveStatus(true);
    Invoke(DefferedGetOutButtonActivateName, GetInAnimationLength);
}

void AircraftControlPanel::OnClose() {
    SetComponentActiveStatus(false);
}

void AircraftControlPanel::DefferedGetOutButtonActivate() {
    PanelWidgets::Show(GetOutButton.get(), true);
}

void AircraftControlPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add(DefferedGetOutButtonActivateName,
              &AircraftControlPanel::DefferedGetOutButtonActivate);
}

} // namespace Game::Vehicle
