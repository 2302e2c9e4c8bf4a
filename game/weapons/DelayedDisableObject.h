#pragma once

#include "engine/core/Component.h"

// Switches its own object off Delay seconds after each enabling: a pooled effect ends itself.
class DelayedDisableObject : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    float Delay = 0.0f;
    float delayTimer = 0.0f;
};
