#pragma once

#include "game/input/BaseControl.h"

namespace Game::Character::Input {

// A virtual stick: the finger's way from where it went down, squared and saturating at 1,
// answers under InputKey0 (x) and InputKey1 (y).
class Stick : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::Stick; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    void Draw() override;
    [[nodiscard]] engine::Vector2 GetInputAxis() const override { return input; }

    float CircleSize = 160.0f;
    float HitSize = 32.0f;
    ControlTexture MoveControlsCircle;
    ControlTexture MoveControlsHit;
    float Sensitivity = 1.0f;

private:
    engine::Vector2 input;
};

} // namespace Game::Character::Input
