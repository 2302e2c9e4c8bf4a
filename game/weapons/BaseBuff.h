#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class BaseFX;

// A timed effect on the player that stacks up to MaxStacks. Each start adds a stack (while
// below the cap) and runs the buff EffectDuration seconds from now, or, with
// StackableDuration, EffectDuration more than it had left; 0 runs it until stopped. Stopping
// undoes every stack at once.
class BaseBuff : public engine::Component {
public:
    // Hands the duration rules to the visual effect.
    void Start() override;
    // Stops the buff once its time is up.
    void FixedUpdate() override;
    virtual void StartEffect();
    virtual void StopEffect();
    // What one more stack does, with currStacks already counting it.
    virtual void AddStackEffect() {}
    // Undoes every stack.
    virtual void ClearStacksEffects() {}

    [[nodiscard]] bool IsActive() const { return effectIsActive; }

    bool DebugLog = false;
    int MaxStacks = 1;
    // Seconds; 0: until stopped.
    float EffectDuration = 5.0f;
    bool StackableDuration = false;
    engine::Ptr<BaseFX> VFX;
    bool effectIsActive = false;
    // Game time the buff ends; 0: none.
    float timeToStop = 0.0f;
    int currStacks = 0;
};
