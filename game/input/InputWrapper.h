#pragma once

#include "engine/math/Vector2.h"

#include <string_view>

namespace Game::Character::Input {

// What the camera kit's other presets read input through: on a device the kit's own touch
// controls (MobileControls), on a desktop the engine's named axes and buttons. The device
// flag is copied from the input manager each frame.
class InputWrapper {
public:
    static inline bool Mobile = false;

    [[nodiscard]] static float GetAxis(std::string_view name);
    [[nodiscard]] static bool GetButton(std::string_view name);
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);
    // Touch gestures; 0 or zero on a desktop.
    [[nodiscard]] static float GetZoom(std::string_view name);
    [[nodiscard]] static float GetRotation(std::string_view name);
    [[nodiscard]] static engine::Vector2 GetPan(std::string_view name);
};

} // namespace Game::Character::Input
