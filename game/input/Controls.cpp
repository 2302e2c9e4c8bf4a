/*
 * Answers axis and button queries by passing them straight to CrossPlatformInputManager, by name
 * or by a kept handle, and turns panel requests into calls on ControlsPanelManager. A vehicle
 * request goes through PanelTypeOf to SetControlsByType and from there to SwitchPanel. The class
 * holds no state of its own.
 */
#include "game/input/Controls.h"

#include "engine/input/CrossPlatformInputManager.h"
#include "game/input/ControlsPanelManager.h"

float Controls::GetAxis(std::string_view axeName) {
    return engine::CrossPlatformInputManager::GetAxis(axeName);
}

bool Controls::GetButton(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButton(btnName);
}

bool Controls::GetButtonDown(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButtonDown(btnName);
}

bool Controls::GetButtonUp(std::string_view btnName) {
    return engine::CrossPlatformInputManager::GetButtonUp(btnName);
}

float Controls::GetAxis(const Name& axe) {
    return engine::CrossPlatformInputManager::GetAxis(axe);
}

bool Controls::GetButton(const Name& btn) {
    return engine::CrossPlatformInputManager::GetButton(btn);
}

bool Controls::GetButtonDown(const Name& btn) {
    return engine::CrossPlatformInputManager::GetButtonDown(btn);
}

bool Controls::GetButtonUp(const Name& btn) {
    return engine::CrossPlatformInputManager::GetButtonUp(btn);
}

// The types without a panel are listed by name instead of under a default, so a compiler with
// switch warnings on can point out a newly added vehicle type. A value outside the listed cases
// also ends in nullopt.
std::optional<ControlsType> Controls::PanelTypeOf(VehicleType type) {
    switch (type) {
    case VehicleType::Car:
        return ControlsType::Car;
    case VehicleType::Motorbike:
        return ControlsType::Moto;
    case VehicleType::Bicycle:
        return ControlsType::Bike;
    case VehicleType::Tank:
        return ControlsType::Tank;
    case VehicleType::Copter:
        return ControlsType::Copter;
    case VehicleType::Mech:
        return ControlsType::Mech;
    case VehicleType::Aircraft:
        return ControlsType::Aircraft;
    case VehicleType::Shark:
        return ControlsType::Shark;
    case VehicleType::Ball:
        return ControlsType::Ball;
    case VehicleType::None:
    case VehicleType::Any:
    case VehicleType::Boat:
    case VehicleType::Plane:
        break;
    }
    return std::nullopt;
}

void Controls::SetControlsByVehicle(VehicleType type) {
    if (const std::optional<ControlsType> panel = PanelTypeOf(type)) {
        SetControlsByType(*panel);
    }
}

// Without a manager the request is dropped, not queued, so a caller that still needs the panel has
// to ask again later.
void Controls::SetControlsByType(ControlsType type) {
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance()) {
        manager->SwitchPanel(type);
    }
}

void Controls::SetControlsSubPanel(ControlsType type, int index) {
    if (ControlsPanelManager* manager = ControlsPanelManager::Instance()) {
        manager->SwitchSubPanel(type, index);
    }
}
