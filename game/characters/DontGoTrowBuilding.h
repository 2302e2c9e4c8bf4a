#pragma once

#include "engine/core/Component.h"

// A trigger filling a building's inside: a player that gets in is walked out at random until
// a probe finds the ground (layer 8) and set down there.
class DontGoTrowBuilding : public engine::Component {
public:
    static constexpr int GroundLayer = 8;
    static constexpr int MaxTries = 131;

    void OnTriggerEnter(engine::Collider* other) override;
};
