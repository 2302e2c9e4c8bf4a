/*
 * Keeps the active flag and stop time that derived effects share.
 */
#include "game/weapons/BaseFX.h"

#include "engine/time/Time.h"

void BaseFX::FixedUpdate() {
    CheckAutoStop();
}

void BaseFX::StartEffect() {
    const float now = engine::Time::time();
    effectIsActive = true;
    if (timeToStop == 0.0f) {
        timeToStop = now;
    }
    // With 5 seconds, started at 10 and again at 12, the effect ends at 20 if stackable, otherwise
    // at 17.
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
}

void BaseFX::StopEffect() {
    effectIsActive = false;
    timeToStop = 0.0f;
}

void BaseFX::CheckAutoStop() {
    if (effectIsActive && EffectDuration != 0.0f && timeToStop != 0.0f &&
        engine::Time::time() >= timeToStop) {
        StopEffect();
    }
}
