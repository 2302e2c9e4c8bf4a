#pragma once

#include "game/input/GameInput.h"
#include "game/input/RPGInput.h"

namespace Game::Character::Input {

// The camera kit's strategy scheme: pan by a held button or a touch, turn and zoom as the
// role-play scheme, a released "Waypoint" click sends the body.
class RTSInput : public GameInput {
public:
    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(InputArray& inputs) override;

    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;

protected:
    float panTimeout = 0.0f;
};

} // namespace Game::Character::Input
