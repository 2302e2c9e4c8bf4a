#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/bosses/ShotWeapon.h"
#include "game/weapons/DamageType.h"

namespace engine {
class GameObject;
}

namespace Game::Mission::Boss {

// A rocket to where the player stood when it was fired, along the offset curves over its
// flight; it goes off there, or as soon as it passes within m_DetectionRadius of the player,
// and hurts him (his shield first, when it is up) within m_ExplosionRadius.
class RocketShot : public ShotWeapon {
public:
    void Start() override;
    void FixedUpdate() override;
    void Init(float damageMul, BossManager* manager) override;

    float m_Damage = 300.0f;
    float m_FlySpeed = 15.0f;
    float m_MaxLifeTime = 15.0f;
    float m_ExplosionRadius = 5.0f;
    float m_DetectionRadius = 1.0f;
    Game::Character::CharacterController::DamageType dmgType =
        Game::Character::CharacterController::DamageType::Explosion;
    bool active = false;
    engine::Ptr<engine::GameObject> m_Explotion;
    engine::Ptr<engine::GameObject> m_Model;
    engine::AnimationCurve m_Xoffset;
    engine::AnimationCurve m_Yoffset;
    engine::AnimationCurve m_Zoffset;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    engine::Vector3 currentPosition;
    float distance = 0.0f;

private:
    void Explode();
};

} // namespace Game::Mission::Boss
