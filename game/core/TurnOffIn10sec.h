#pragma once

#include "engine/core/Component.h"

// Deactivates its own object a while after being enabled (5 s by default, whatever the
// name says); enabling it again restarts the wait.
class TurnOffIn10sec : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    float timeDelay = 5.0f;
    bool isTimerOn = false;
    float timer = 0.0f;
};
