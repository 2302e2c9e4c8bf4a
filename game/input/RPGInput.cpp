/*
 * Builds the role-play scheme's inputs out of small static steps, which RTSInput calls too.
 * UpdateInput runs the held-button turn and the zoom on every platform, then picks touch gestures
 * or desktop keys for the rest of the turning. MoveOption finally decides between a filtered stick
 * vector and a point in the world.
 */
#include "game/input/RPGInput.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/input/InputWrapper.h"

#include <cmath>
#include <cstdlib>

namespace Game::Character::Input {

namespace {

using engine::Mathf;

engine::Vector2 Pointer() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return engine::Vector2(mouse.x, mouse.y);
}

} // namespace

void RPGInput::RotatePanStep(InputArray& inputs, MousePanRotDirection direction) {
    if (!InputWrapper::GetButton("RotatePan")) {
        return;
    }
    // The enum's magnitude picks the mouse axis, 1 for X and 2 for Y, and its sign the direction,
    // so its values must keep that pattern. Vertical_D is -2: with "Mouse Y" at 0.5 it gives
    // Rotate (-0.5, 0).
    const int d = static_cast<int>(direction);
    const float value =
        std::abs(d) == 1 ? InputWrapper::GetAxis("Mouse X") : InputWrapper::GetAxis("Mouse Y");
    SetInput(inputs, InputType::Rotate, engine::Vector2(d < 0 ? -value : value, 0.0f));
}

void RPGInput::ZoomStep(InputArray& inputs) {
    const float scroll = InputWrapper::GetAxis("Mouse ScrollWheel");
    if (std::fabs(scroll) > Mathf::Epsilon) {
        SetInput(inputs, InputType::Zoom, scroll);
        return;
    }
    // Reached only when the wheel is still. "ZoomIn" at 1 alone gives 0.1, while both axes at 1
    // cancel out and set no Zoom.
    const float zoom =
        0.1f * InputWrapper::GetAxis("ZoomIn") - 0.1f * InputWrapper::GetAxis("ZoomOut");
    if (std::fabs(zoom) > Mathf::Epsilon) {
        SetInput(inputs, InputType::Zoom, zoom);
    }
}

void RPGInput::DesktopRotateStep(InputArray& inputs) {
    const engine::Vector2 stick(InputWrapper::GetAxis("Horizontal_R"),
                                InputWrapper::GetAxis("Vertical_R"));
    if (stick.sqrMagnitude() > Mathf::Epsilon) {
        SetInput(inputs, InputType::Rotate, stick);
        // A deflected stick takes precedence, so the turn buttons are not read in that frame.
        return;
    }
    // Left counts +1 and right -1, so holding both gives exactly 0 and sets nothing, which makes
    // the plain comparison with zero enough.
    const float turn = (InputWrapper::GetButton("RotateLeft") ? 1.0f : 0.0f) -
                       (InputWrapper::GetButton("RotateRight") ? 1.0f : 0.0f);
    if (turn != 0.0f) {
        SetInput(inputs, InputType::Rotate, engine::Vector2(turn, 0.0f));
    }
}

void RPGInput::MobileZoomRotateStep(InputArray& inputs) {
    const float zoom = InputWrapper::GetZoom("Zoom");
    if (std::fabs(zoom) > Mathf::Epsilon) {
        SetInput(inputs, InputType::Zoom, zoom);
    }
    const float rotation = InputWrapper::GetRotation("Rotate");
    if (std::fabs(rotation) > Mathf::Epsilon) {
        SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.0f));
    }
}

void RPGInput::UpdateInput(InputArray& inputs) {
    mouseFilter.AddSample(Pointer());
    RotatePanStep(inputs, MouseRotateDirection);
    ZoomStep(inputs);
    if (InputWrapper::Mobile) {
        MobileZoomRotateStep(inputs);
    } else {
        DesktopRotateStep(inputs);
    }
    SetInput(inputs, InputType::Reset, engine::Input::GetKey(engine::KeyCode::R));
    doubleClickTimeout += engine::Time::deltaTime();
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (MoveOption == MoveMethod::Stick) {
        padFilter.AddSample(engine::Vector2(InputWrapper::GetAxis("Horizontal"),
                                            InputWrapper::GetAxis("Vertical")));
        SetInput(inputs, InputType::Move, padFilter.GetValue());
        // With the stick option the "Waypoint" button is never consulted.
        return;
    }
    engine::Vector3 point;
    // Tests the button's held state, so the target follows the pointer for as long as the button
    // stays down. The position is looked up only while it is held, and WaypointPos is set only
    // when the look-up succeeds.
    if (InputWrapper::GetButton("Waypoint") && FindWaypointPosition(Pointer(), point)) {
        SetInput(inputs, InputType::WaypointPos, point);
    }
}

} // namespace Game::Character::Input
