#include "game/characters/BodyPartDamageReciever.h"

void BodyPartDamageReciever::OnHit(Game::Character::CharacterController::DamageType damageType,
                                   Game::Character::CharacterController::HitEntity* owner,
                                   float damage, const engine::Vector3& hitPos,
                                   const engine::Vector3& hitVector, float defenceReduction) {
    if (HitEntity* entity = RerouteEntity.get()) {
        entity->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}
