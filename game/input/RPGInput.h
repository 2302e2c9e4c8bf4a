#pragma once

#include "game/input/GameInput.h"

namespace Game::Character::Input {

// Which mouse axis turns the camera while "RotatePan" is held, and its sign.
enum class MousePanRotDirection {
    Horizontal_R = 1,
    Horizontal_L = -1,
    Vertical_U = 2,
    Vertical_D = -2
};

// How the role-play scheme moves the body: to a clicked point or by the stick.
enum class MoveMethod { Waypoint = 0, Stick = 1 };

// The camera kit's top-down role-play scheme: turn, zoom and move by click or stick.
class RPGInput : public GameInput {
public:
    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputArray& inputs) override;

    // Rotate from the mouse axis of `direction` while "RotatePan" is held.
    static void RotatePanStep(InputArray& inputs, MousePanRotDirection direction);
    // Zoom from the wheel, else from "ZoomIn" and "ZoomOut".
    static void ZoomStep(InputArray& inputs);
    // Rotate from the right stick, else from "RotateLeft" and "RotateRight".
    static void DesktopRotateStep(InputArray& inputs);
    // Zoom and rotation from the touch gestures.
    static void MobileZoomRotateStep(InputArray& inputs);

    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Waypoint;
};

} // namespace Game::Character::Input
