/*
 * Keeps a shown value and its maximum in range and has the derived kind redraw after each accepted
 * change. Update can repeat the redraw on a timer.
 */
#include "game/characters/CharacterStatDisplay.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Game::Character::Stats {

void CharacterStatDisplay::Setup(float newMax, float newCurrent) {
    if (newMax > 0.0f) {
        SetMax(newMax);
    }
    SetCurrent(newCurrent);
}

void CharacterStatDisplay::SetCurrent(float value) {
    current = max > 0.0f ? std::clamp(value, 0.0f, max) : value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::SetMax(float value) {
    if (value <= 0.0f) {
        return;
    }
    max = value;
    UpdateDisplayValue();
}

void CharacterStatDisplay::Update() {
    if (!DoSlowUpdate || SlowUpdateRate <= 0.0f) {
        return;
    }
    slowUpdateTimer += engine::Time::deltaTime();
    if (slowUpdateTimer >= SlowUpdateRate) {
        // Subtracting keeps the surplus: 0.52 s at a rate of 0.5 leaves 0.02 for the next round.
        slowUpdateTimer -= SlowUpdateRate;
        UpdateDisplayValue();
    }
}

} // namespace Game::Character::Stats
