#pragma once

#include "game/input/GameInput.h"

namespace Game::Character::Input {

// A scheme driven from outside: each operation writes its slot (enabled or not) and the
// slots keep their values until the driver clears them.
class CustomInput : public GameInput {
public:
    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::Custom; }
    void Awake() override;
    void UpdateInput(InputArray& inputs) override;

    void OnPan(const engine::Vector2& value);
    void OnZoom(float value);
    void OnRotate(const engine::Vector2& value);
    void OnMove(const engine::Vector2& value);
    void OnAim(bool value);
    void OnFire(bool value);
    void OnCrouch(bool value);
    void OnWalk(bool value);
    void OnSprint(bool value);
    void OnJump(bool value);
    void OnDie(bool value);
    // The point under the pointer; the argument is not used.
    void OnWaypoint(const engine::Vector3& unused);

private:
    static void Write(InputType type, Input::ValueType value);
};

} // namespace Game::Character::Input
