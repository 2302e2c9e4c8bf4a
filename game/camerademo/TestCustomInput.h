#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Examples {

// Drives the custom input preset from the mouse: each frame it clears every input slot, then,
// while the custom preset is current, feeds the scroll wheel as zoom, a released left button
// over the scene as a waypoint and a held left button as the pan position.
class TestCustomInput : public engine::Component {
public:
    void Update() override;
};

} // namespace Game::Character::Examples
