#pragma once

#include "engine/core/Component.h"

// The front sensor of a quiet NPC: anything in its trigger holds the NPC for a second after
// it last stayed there.
class DummyNPCSensor : public engine::Component {
public:
    void OnTriggerStay(engine::Collider* other) override;
    void Update() override;

    [[nodiscard]] bool CanMove() const { return counter <= 0.0f; }

    float counter = 0.0f;
};
