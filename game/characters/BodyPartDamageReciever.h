#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

// A body part of an NPC: its hits go on to the NPC's own health, scaled by the part's factor;
// melee hits pass as they are.
class BodyPartDamageReciever : public Game::Character::CharacterController::HitEntity {
public:
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;

    engine::Ptr<Game::Character::CharacterController::HitEntity> RerouteEntity;
    float DamageCounter = 1.0f;
};
