/*
 * Counts stacks against one shared timer and starts and stops the linked visual effect along with
 * the buff.
 */
#include "game/weapons/BaseBuff.h"

#include "engine/time/Time.h"
#include "game/weapons/BaseFX.h"

void BaseBuff::Start() {
    if (BaseFX* fx = VFX.get()) {
        fx->EffectDuration = EffectDuration;
        fx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::FixedUpdate() {
    if (effectIsActive && EffectDuration != 0.0f && timeToStop != 0.0f &&
        engine::Time::time() >= timeToStop) {
        StopEffect();
    }
}

void BaseBuff::StartEffect() {
    // At the cap no stack is added, but the time below is still renewed.
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    effectIsActive = true;
    const float now = engine::Time::time();
    if (timeToStop == 0.0f) {
        timeToStop = now;
    }
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
    if (BaseFX* fx = VFX.get()) {
        fx->StartEffect();
    }
}

void BaseBuff::StopEffect() {
    // Already 0 when ClearStacksEffects runs, so an override cannot read from it how many stacks
    // to undo.
    currStacks = 0;
    ClearStacksEffects();
    effectIsActive = false;
    timeToStop = 0.0f;
    if (BaseFX* fx = VFX.get()) {
        fx->StopEffect();
    }
}
