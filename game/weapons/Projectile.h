#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/Weapon.h"

#include <vector>

namespace engine {
class GameObject;
class TrailRenderer;
} // namespace engine

// A pooled launched object that ends in a pooled explosion. In Init, -1 for the explosion's or
// the direct hit's damage keeps the template's value.
class Projectile : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using DamageType = Game::Character::CharacterController::DamageType;

    virtual void onHit() = 0;
    // The template's values; a damage of 0 here is not a wish for a harmless blast.
    virtual void Init(HitEntity* projectileOwner);
    virtual void Init(HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                      DamageType damageType, float damageReduction) = 0;
    virtual void SetIgnoredGameObjects(const std::vector<engine::GameObject*>& objects);
    virtual void DeInit() = 0;

    engine::Ptr<engine::GameObject> ExplosionPrefab;
    engine::Ptr<engine::TrailRenderer> Trail;
    float ExplosionRange = 0.0f;
    float ExplosionDamage = 0.0f;
    float ExplosionForce = 0.0f;
    float ProjectileDamage = 0.0f;
    DamageType HitDamageType = DamageType::Explosion;
    float DefenceIgnorance = 0.0f;
    std::vector<engine::Ptr<engine::GameObject>> IgnoredGameObjects;

protected:
    // The ignored objects still alive, as an explosion takes them.
    [[nodiscard]] std::vector<engine::GameObject*> Ignored() const;
    void ShowTrail(bool show);
};
