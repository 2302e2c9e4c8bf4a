/*
 * Builds the strategy scheme's inputs, borrowing the turn and zoom steps of RPGInput and adding
 * its own pan and waypoint handling. Touch and desktop differ only in the middle of UpdateInput;
 * Reset, Move, Jump and the waypoint are handled on both. On the desktop, panTimeout carries the
 * length of the current press between calls.
 */
#include "game/input/RTSInput.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/input/InputManager.h"
#include "game/input/InputWrapper.h"

namespace Game::Character::Input {

namespace {

engine::Vector2 Pointer() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return engine::Vector2(mouse.x, mouse.y);
}

} // namespace

void RTSInput::UpdateInput(InputArray& inputs) {
    engine::Vector2 point = Pointer();
    if (InputWrapper::Mobile) {
        if (engine::Input::touchCount() > 0) {
            point = engine::Input::GetTouch(0).position;
        }
    } else if (const InputManager* manager = InputManager::Instance();
               manager != nullptr && manager->FilterInput) {
        mouseFilter.AddSample(Pointer());
        point = mouseFilter.GetValue();
    }
    RPGInput::RotatePanStep(inputs, MouseRotateDirection);
    RPGInput::ZoomStep(inputs);
    if (InputWrapper::Mobile) {
        const engine::Vector2 pan = InputWrapper::GetPan("Pan");
        // Zoom and twist gestures are read only when no pan was found, so a drag does not also
        // zoom or turn by touch.
        if (pan.sqrMagnitude() > engine::Mathf::Epsilon) {
            SetInput(inputs, InputType::Pan, pan);
        } else {
            RPGInput::MobileZoomRotateStep(inputs);
        }
    } else {
        // A click shorter than a hundredth of a second is no pan.
        if (InputWrapper::GetButton("Pan")) {
            // Adds up the frames of one press. At 0.004 s a frame the sums are 0.004, 0.008 and
            // 0.012, so the third frame is the first to pan; at 0.016 s the first one already
            // does.
            panTimeout += engine::Time::deltaTime();
            if (panTimeout > 0.01f) {
                SetInput(inputs, InputType::Pan, point);
            }
        } else {
            // Releasing the button clears the sum, so short clicks do not add up to a pan.
            panTimeout = 0.0f;
        }
        RPGInput::DesktopRotateStep(inputs);
    }
    SetInput(inputs, InputType::Reset, engine::Input::GetKey(engine::KeyCode::R));
    doubleClickTimeout += engine::Time::deltaTime();
    padFilter.AddSample(
        engine::Vector2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    engine::Vector3 waypoint;
    // Acts on release, so one click gives one target. It uses the raw pointer, since the filtered
    // point can lag behind where the user clicked.
    if (InputWrapper::GetButtonUp("Waypoint") && FindWaypointPosition(Pointer(), waypoint)) {
        SetInput(inputs, InputType::WaypointPos, waypoint);
    }
}

} // namespace Game::Character::Input
