#pragma once

#include "engine/math/Vector3.h"
#include "engine/ui/Event.h"
#include "game/characters/HitEntity.h"

namespace Game::Mission::Boss {

struct HitEntityConfig;

// A mission boss's health: set up from its config outside the entity registry, it keeps where
// its last attacker stood and when, and raises m_DieEvent when it dies.
class BossHitEntity : public Game::Character::CharacterController::HitEntity {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Health, regeneration and defence from the config, full health, the death handler on.
    void Setup(const HitEntityConfig& config);
    void OnDisable() override;
    void OnHit(Game::Character::CharacterController::DamageType damageType, HitEntity* owner,
               float damage, const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    // Current health over the maximum.
    [[nodiscard]] float GetHpStatus() const;

    engine::ui::Event<> m_DieEvent;
    engine::Vector3 m_ChaserPosition;
    // Long before the start, so that a boss never hit reads as not hit lately.
    float m_LastHitTime = -1.0e6f;

private:
    void OnBossDie();

    bool dieHandlerOn = false;
};

} // namespace Game::Mission::Boss
