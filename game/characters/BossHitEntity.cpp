/*
 * Carries a boss's health from config to death: Setup applies the stats and subscribes OnBossDie,
 * which passes the base class's death event on as m_DieEvent. The dieHandlerOn flag pairs that
 * subscription with its removal in OnDisable.
 */
#include "game/characters/BossHitEntity.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/HitEntityConfig.h"

namespace Game::Mission::Boss {

void BossHitEntity::Setup(const HitEntityConfig& config) {
    // Has to be set before Initialization, which fills the health up.
    Health->Max = config.m_BaseHp;
    Health->RegenPerSecond = config.m_BaseHpRegen;
    Defence = config.m_BaseDefence;
    // Initialization clears the died callbacks, so the handler goes on after it.
    Initialization(/*setUpHealth=*/true, /*registerIManager=*/false);
    DiedEvent.Add(this, &BossHitEntity::OnBossDie);
    dieHandlerOn = true;
}

void BossHitEntity::OnDisable() {
    if (dieHandlerOn) {
        DiedEvent.Remove(this, &BossHitEntity::OnBossDie);
        dieHandlerOn = false;
    }
}

void BossHitEntity::OnHit(Game::Character::CharacterController::DamageType damageType,
                          HitEntity* owner, float damage, const engine::Vector3& hitPos,
                          const engine::Vector3& hitVector, float defenceReduction) {
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // A hit without an owner keeps the previous attacker's position and time.
    if (owner != nullptr) {
        m_ChaserPosition = owner->transform()->position();
        m_LastHitTime = engine::Time::time();
    }
}

float BossHitEntity::GetHpStatus() const {
    // 50 of 200 gives 0.25; a maximum of 0 gives 0 instead of a division by zero.
    return Health->Max > 0.0f ? Health->Current / Health->Max : 0.0f;
}

void BossHitEntity::OnBossDie() {
    m_DieEvent.Invoke();
}

} // namespace Game::Mission::Boss
