#pragma once

#include "game/weapons/ExplosionHooks.h"

// The blast's answers from the bodies and the props: what a collider is to a blast, and the
// damage and throw each kind takes.
class CombatExplosionHooks : public ExplosionHooks {
public:
    // Makes these the blasts' hooks.
    static void Install();

    [[nodiscard]] bool PlayerTransforming() const override;
    ExplodableTypes GetExplodableType(engine::Collider* collider,
                                      engine::Component*& target) const override;
    void Explode(Explosion& explosion, ExplodableTypes type,
                 engine::Component* target) const override;
    void Hit(Game::Character::CharacterController::HitEntity* victim,
             Game::Character::CharacterController::DamageType damageType,
             Game::Character::CharacterController::HitEntity* owner, float damage,
             const engine::Vector3& hitPos, const engine::Vector3& hitVector,
             float defenceReduction) const override;
    [[nodiscard]] float PlayerStat(const Game::Character::CharacterController::HitEntity* owner,
                                   ExplosionStat stat) const override;
};
