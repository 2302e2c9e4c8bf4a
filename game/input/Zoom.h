#pragma once

#include "game/input/BaseControl.h"

namespace Game::Character::Input {

// A two-finger pinch area: spreading the fingers gives a negative ZoomDelta that decays as
// the smoothed distance catches up.
class Zoom : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::Zoom; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    void Draw() override;

    float ZoomDelta = 0.0f;
    float Sensitivity = 1.0f;
    bool ReverseZoom = false;

private:
    float lastDistance = 0.0f;
};

} // namespace Game::Character::Input
