#include "game/characters/CharacterStatDisplay.h"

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
    max = value;
    UpdateDisplayValue();
}

} // namespace Game::Character::Stats
