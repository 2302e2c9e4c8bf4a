/*
 * Forwards hits on a body part to the entity in RerouteEntity and ignores them when none is set.
 */
#include "game/characters/BodyPartDamageReciever.h"

using Game::Character::CharacterController::DamageType;

void BodyPartDamageReciever::OnHit(DamageType damageType,
                                   Game::Character::CharacterController::HitEntity* owner,
                                   float damage, const engine::Vector3& hitPos,
                                   const engine::Vector3& hitVector, float defenceReduction) {
    HitEntity* entity = RerouteEntity.get();
    if (entity == nullptr) {
        return;
    }
    // With DamageCounter at 2, 10 points of Collision damage arrive as 20, while 10 of MeleeHit
    // stay 10.
    const float passed = damageType == DamageType::MeleeHit ? damage : damage * DamageCounter;
    entity->OnHit(damageType, owner, passed, hitPos, hitVector, defenceReduction);
}
