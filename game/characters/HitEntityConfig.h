#pragma once

#include "game/characters/Defence.h"

namespace Game::Mission::Boss {

// A boss's health tuning: its maximum, what it regains a second and its defence.
struct HitEntityConfig {
    float m_BaseHp = 100.0f;
    float m_BaseHpRegen = 0.0f;
    Game::Character::CharacterController::Defence m_BaseDefence;
};

} // namespace Game::Mission::Boss
