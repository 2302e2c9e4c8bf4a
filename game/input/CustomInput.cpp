/*
 * Turns calls from outside into writes to the input slots. Each On method passes its value with a
 * fixed slot type to Write, which stores it in the array owned by InputManager. The per-frame poll
 * adds nothing, so a slot holds the last value written to it.
 */
#include "game/input/CustomInput.h"

#include "engine/input/Input.h"
#include "game/input/InputManager.h"

namespace Game::Character::Input {

void CustomInput::Awake() {
    // InputManager::GameUpdate would otherwise mark the slots invalid at every poll, and a value
    // sent once would be lost by the next frame.
    SetResetInputArray(false);
}

void CustomInput::UpdateInput(InputArray& /*inputs*/) {}

void CustomInput::Write(InputType type, Input::ValueType value) {
    InputManager* manager = InputManager::Instance();
    // Without a manager there is no array to write to, and the value is dropped.
    if (manager == nullptr) {
        return;
    }
    Input& slot = manager->GetInputArray().at(static_cast<std::size_t>(type));
    slot.Value = std::move(value);
    slot.Valid = true;
}

void CustomInput::OnPan(const engine::Vector2& value) {
    Write(InputType::Pan, value);
}
void CustomInput::OnZoom(float value) {
    Write(InputType::Zoom, value);
}
void CustomInput::OnRotate(const engine::Vector2& value) {
    Write(InputType::Rotate, value);
}
void CustomInput::OnMove(const engine::Vector2& value) {
    Write(InputType::Move, value);
}
void CustomInput::OnAim(bool value) {
    Write(InputType::Aim, value);
}
void CustomInput::OnFire(bool value) {
    Write(InputType::Fire, value);
}
void CustomInput::OnCrouch(bool value) {
    Write(InputType::Crouch, value);
}
void CustomInput::OnWalk(bool value) {
    Write(InputType::Walk, value);
}
void CustomInput::OnSprint(bool value) {
    Write(InputType::Sprint, value);
}
void CustomInput::OnJump(bool value) {
    Write(InputType::Jump, value);
}
void CustomInput::OnDie(bool value) {
    Write(InputType::Die, value);
}

void CustomInput::OnWaypoint(const engine::Vector3& /*unused*/) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector3 point;
    // When the search fails, the slot keeps its earlier waypoint.
    if (FindWaypointPosition(engine::Vector2(mouse.x, mouse.y), point)) {
        Write(InputType::WaypointPos, point);
    }
}

} // namespace Game::Character::Input
