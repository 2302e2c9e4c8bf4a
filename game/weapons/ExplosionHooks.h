#pragma once

#include "engine/math/Vector3.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/ExplodableTypes.h"

#include <memory>

namespace engine {
class Collider;
class Component;
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
}

class Explosion;

// The player's stats that scale the blasts of his projectiles.
enum class ExplosionStat { ExplosionDamageMult, ExplosionForceMult };

// What blasts and projectiles ask of the bodies, the props and the player above the weapons.
// game/combat installs the real answers at start-up; until then a blast finds nothing to hurt.
class ExplosionHooks {
public:
    virtual ~ExplosionHooks() = default;

    // The installed hooks, else the empty world's.
    [[nodiscard]] static ExplosionHooks& Get();
    // Replaces the installed hooks (null: back to the empty world's).
    static void Install(std::unique_ptr<ExplosionHooks> hooks);

    // The player's robot is between its forms.
    [[nodiscard]] virtual bool PlayerTransforming() const;
    // What the collider's object is to a blast, first match wins; target is the component
    // found (none for None).
    virtual ExplodableTypes GetExplodableType(engine::Collider* collider,
                                              engine::Component*& target) const;
    // Hurts and throws one target, with the blast's values for it already set.
    virtual void Explode(Explosion& explosion, ExplodableTypes type,
                         engine::Component* target) const;
    // The direct hit of a projectile on an entity.
    virtual void Hit(Game::Character::CharacterController::HitEntity* victim,
                     Game::Character::CharacterController::DamageType damageType,
                     Game::Character::CharacterController::HitEntity* owner, float damage,
                     const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                     float defenceReduction) const;
    // The player's stat when owner is the player, else 1.
    [[nodiscard]] virtual float
    PlayerStat(const Game::Character::CharacterController::HitEntity* owner,
               ExplosionStat stat) const;
};
