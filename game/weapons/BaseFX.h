#pragma once

#include "engine/core/Component.h"

// A timed visual effect that buffs and effect areas switch on and off. It runs EffectDuration
// seconds from its start (0: until stopped); a StackableDuration effect started again while
// it runs adds EffectDuration to its stop time, a plain one runs EffectDuration from the
// latest start.
class BaseFX : public engine::Component {
public:
    void FixedUpdate() override;
    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}

    // Stops the effect once its stop time has come.
    void CheckAutoStop();
    [[nodiscard]] bool IsActive() const { return effectIsActive; }

    bool DebugLog = false;
    float EffectDuration = 5.0f;
    bool StackableDuration = false;
    bool effectIsActive = false;
    // 0: none.
    float timeToStop = 0.0f;
};
