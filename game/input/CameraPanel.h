#pragma once

#include "game/input/BaseControl.h"
#include "game/input/InputFilter.h"

namespace Game::Character::Input {

// A drag area that turns the camera: the filtered finger movement answers under InputKey0
// (x) and InputKey1 (y). It draws nothing.
class CameraPanel : public BaseControl {
public:
    [[nodiscard]] ControlType Type() const override { return ControlType::CameraPanel; }
    [[nodiscard]] engine::JsonObject SerializeJSON() const override;
    void DeserializeJSON(const engine::JsonObject& data) override;
    void GameUpdate() override;
    [[nodiscard]] engine::Vector2 GetInputAxis() const override { return input; }

    engine::Vector2 Sensitivity{0.5f, 0.5f};

private:
    InputFilter cameraFilter{10, 0.5f};
    engine::Vector2 input;
};

} // namespace Game::Character::Input
