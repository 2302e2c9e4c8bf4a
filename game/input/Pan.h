#pragma once

#include "game/input/BaseControl.h"

namespace Game::Character::Input {

// A pan area for one or two fingers: PanPosition follows the held finger; two fingers moving
// apart or together block panning for a second.
class Pan : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::Pan; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    void Draw() override;

    engine::Vector2 PanPosition;
    float Sensitivity = 1.0f;
    bool DoublePan = true;

private:
    void CountOperations();

    engine::Vector2 offset;
    engine::Vector2 start0;
    engine::Vector2 start1;
    float negTimeout = 0.0f;
};

} // namespace Game::Character::Input
