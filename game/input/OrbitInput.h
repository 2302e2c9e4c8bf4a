#pragma once

#include "game/input/GameInput.h"

namespace Game::Character::Input {

// The camera kit's orbit-viewer scheme: pan, zoom and turn by touch gestures or by the
// mouse; a middle double click resets the view.
class OrbitInput : public GameInput {
public:
    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(InputArray& inputs) override;
};

} // namespace Game::Character::Input
