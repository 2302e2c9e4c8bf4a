#pragma once

#include "engine/input/KeyCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AxisType { KeyOrMouseButton = 0, MouseMovement = 1, JoystickAxis = 2 };

// One named axis or button of the input settings. Several entries may share a name; the
// one with the largest value wins.
struct InputAxis {
    std::string name;
    std::string descriptiveName;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    // Units per second back towards 0 when no button is held.
    float gravity = 0.0f;
    // Values below this size read as 0.
    float dead = 0.0f;
    // Units per second towards the target for buttons; the scale of mouse and stick values.
    float sensitivity = 1.0f;
    // Jump to 0 first when the opposite button is pressed.
    bool snap = false;
    bool invert = false;
    AxisType type = AxisType::KeyOrMouseButton;
    // Mouse: 0 x, 1 y, 2 wheel. Stick: the axis index.
    int axis = 0;
    int joyNum = 0;
};

// The named axes and buttons the game reads through Input::GetAxis and Input::GetButton.
struct InputSettings {
    std::vector<InputAxis> axes;

    // The engine's default set: "Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump",
    // "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Submit", "Cancel", with stick entries.
    [[nodiscard]] static InputSettings Default();

    // Reads {"axes": [{"name": ..., "positiveButton": "right", ...}]}: members as the fields
    // above, key names as the settings write them ("left shift") or as KeyCode members, the
    // type by name or number. Throws std::runtime_error on a text that is not such a document;
    // an unknown key name or an axis without a name is logged and skipped.
    [[nodiscard]] static InputSettings FromJson(std::string_view text);
};

} // namespace engine
