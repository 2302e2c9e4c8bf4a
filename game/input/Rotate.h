#pragma once

#include "game/input/BaseControl.h"

namespace Game::Character::Input {

// A two-finger twist area: RotateAngle is the turn of the line between the fingers since the
// last frame, × 20 × Sensitivity.
class Rotate : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::Rotate; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    void Draw() override;

    float RotateAngle = 0.0f;
    float Sensitivity = 1.0f;

private:
    bool hasLastVector = false;
    engine::Vector2 lastVector;
};

} // namespace Game::Character::Input
