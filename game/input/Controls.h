#pragma once

#include "engine/input/CrossPlatformInputManager.h"
#include "game/core/ControlsType.h"
#include "game/vehicles/VehicleType.h"

#include <optional>
#include <string_view>

// The facade through which game code reads the named virtual axes and buttons that the
// on-screen widgets write, and asks for the control panel that fits the situation. A name no
// enabled widget provides reads 0, or not pressed.
class Controls {
public:
    [[nodiscard]] static float GetAxis(std::string_view axeName);
    [[nodiscard]] static bool GetButton(std::string_view btnName);
    [[nodiscard]] static bool GetButtonDown(std::string_view btnName);
    [[nodiscard]] static bool GetButtonUp(std::string_view btnName);
    // The same through a name resolved once, kept by the reader: no look-up each frame.
    using Name = engine::CrossPlatformInputManager::Handle;
    [[nodiscard]] static float GetAxis(const Name& axe);
    [[nodiscard]] static bool GetButton(const Name& btn);
    [[nodiscard]] static bool GetButtonDown(const Name& btn);
    [[nodiscard]] static bool GetButtonUp(const Name& btn);

    // The panel of the vehicle type; the types without one (None, Any, Boat, Plane) leave
    // the current panel.
    static void SetControlsByVehicle(VehicleType type);
    static void SetControlsByType(ControlsType type);
    static void SetControlsSubPanel(ControlsType type, int index);

    // The panel type of a vehicle type, or none when it keeps the current panel.
    [[nodiscard]] static std::optional<ControlsType> PanelTypeOf(VehicleType type);
};
