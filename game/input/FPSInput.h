#pragma once

#include "game/input/GameInput.h"

namespace Game::Character::Input {

// The camera kit's first-person scheme: right stick turns, left stick moves, aim on demand
// or always.
class FPSInput : public GameInput {
public:
    [[nodiscard]] InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(InputArray& inputs) override;

    bool AlwaysAim = false;
};

} // namespace Game::Character::Input
