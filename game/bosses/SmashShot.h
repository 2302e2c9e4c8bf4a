#pragma once

#include "game/bosses/ShotWeapon.h"
#include "game/weapons/DamageType.h"

namespace Game::Mission::Boss {

// A blow around where it is made: the player within m_ExplosionRadius is hit at once.
class SmashShot : public ShotWeapon {
public:
    void Start() override;
    void Init(float damageMul, BossManager* manager) override;

    float m_Damage = 100.0f;
    float m_MaxLifeTime = 2.0f;
    float m_ExplosionRadius = 5.0f;
    Game::Character::CharacterController::DamageType dmgType =
        Game::Character::CharacterController::DamageType::Explosion;
};

} // namespace Game::Mission::Boss
