/*
 * Turns mouse, stick and touch state into the orbit scheme's inputs, once per UpdateInput call.
 * The touch path ends early, so Reset and Move are set only on the desktop path. There, a later
 * SetInput for the same input follows an earlier one on purpose, as with Reset. The filters and
 * the double-click timer carry state from one call to the next.
 */
#include "game/input/OrbitInput.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/input/InputManager.h"
#include "game/input/InputWrapper.h"

#include <cmath>

namespace Game::Character::Input {

namespace {

constexpr int MiddleButton = 2;
constexpr int RightButton = 1;

engine::Vector2 Pointer() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return engine::Vector2(mouse.x, mouse.y);
}

} // namespace

void OrbitInput::UpdateInput(InputArray& inputs) {
    using engine::Mathf;
    // Sampled on both paths and whether or not FilterInput is on, so the filter already holds
    // recent positions when the option is switched on.
    mouseFilter.AddSample(Pointer());
    const engine::Vector2 stick(InputWrapper::GetAxis("Horizontal_R"),
                                InputWrapper::GetAxis("Vertical_R"));
    if (InputWrapper::Mobile) {
        // GetPan has to be asked before GetZoom, because its answer decides whether GetZoom
        // reports 0. A pan also ends the call, so a drag never zooms or turns in the same frame.
        const engine::Vector2 pan = InputWrapper::GetPan("Pan");
        if (pan.sqrMagnitude() > Mathf::Epsilon) {
            SetInput(inputs, InputType::Pan, pan);
            return;
        }
        const float zoom = InputWrapper::GetZoom("Zoom");
        if (std::fabs(zoom) > Mathf::Epsilon) {
            SetInput(inputs, InputType::Zoom, zoom);
        }
        const float rotation = InputWrapper::GetRotation("Rotate");
        if (std::fabs(rotation) > Mathf::Epsilon) {
            SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.0f));
        } else if (stick.sqrMagnitude() > Mathf::Epsilon) {
            SetInput(inputs, InputType::Rotate, stick);
        }
        return;
    }
    const InputManager* manager = InputManager::Instance();
    const engine::Vector2 mouse =
        manager != nullptr && manager->FilterInput ? mouseFilter.GetValue() : Pointer();
    // Pan carries the pointer's position on the screen, not its movement since the last frame.
    if (InputWrapper::GetButton("Pan")) {
        SetInput(inputs, InputType::Pan, mouse);
    }
    const float scroll = InputWrapper::GetAxis("Mouse ScrollWheel");
    if (std::fabs(scroll) > Mathf::Epsilon) {
        SetInput(inputs, InputType::Zoom, scroll);
    }
    if (stick.sqrMagnitude() > Mathf::Epsilon) {
        SetInput(inputs, InputType::Rotate, stick);
    }
    if (engine::Input::GetMouseButton(RightButton)) {
        SetInput(
            inputs, InputType::Rotate,
            engine::Vector2(InputWrapper::GetAxis("Mouse X"), InputWrapper::GetAxis("Mouse Y")));
    }
    SetInput(inputs, InputType::Reset, engine::Input::GetKey(engine::KeyCode::R));
    doubleClickTimeout += engine::Time::deltaTime();
    if (engine::Input::GetMouseButtonDown(MiddleButton)) {
        // The timer holds the time since the previous middle press, this frame included: a press
        // 0.2 s after the last one is compared as about 0.2. This has to follow the key's Reset
        // above, which sets false whenever R is up.
        if (doubleClickTimeout < InputManager::DoubleClickTimeout) {
            SetInput(inputs, InputType::Reset, true);
        }
        // Each press restarts the timer, so a third quick press counts as a double click with the
        // second.
        doubleClickTimeout = 0.0f;
    }
    padFilter.AddSample(
        engine::Vector2(InputWrapper::GetAxis("Horizontal"), InputWrapper::GetAxis("Vertical")));
    SetInput(inputs, InputType::Move, padFilter.GetValue());
}

} // namespace Game::Character::Input
