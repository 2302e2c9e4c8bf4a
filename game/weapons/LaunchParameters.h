#pragma once

#include "game/weapons/RocketRegime.h"

// One launch of the rocket ability: what flies, how many small rockets at most, and its
// stamina price.
struct LaunchParameters {
    RocketRegime rigime = RocketRegime::BigRocket;
    int NumberOfSmallRockets = 0;
    float staminaPerLaunch = 0.0f;
};
