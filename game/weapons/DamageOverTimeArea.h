#pragma once

#include "game/weapons/DamageType.h"
#include "game/weapons/EffectGrowingArea.h"

#include <vector>

// A growing area that hurts every entity inside it by DamagePerTic each TicPeriod, from the
// first physics step after its activation, the area's initiator as the attacker.
class DamageOverTimeArea : public EffectGrowingArea {
public:
    void FixedUpdate() override;
    using EffectGrowingArea::Activate;
    void Activate() override;
    void Deactivate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void SetIgnorable(const std::vector<HitEntity*>& entities);
    using EffectArea::SetIgnorable;
    void UpdateAffectedHitEntities(HitEntity* entity, bool remove);
    void UpdateAffectedHitEntities(const std::vector<HitEntity*>& entities, bool remove);
    // Lists the entities of the colliders listed now.
    void UpdateAffectedHitEntities();
    // One tic on every listed entity still there; the dead are then dropped.
    void HitThemAll();
    [[nodiscard]] bool IsListed(const HitEntity* entity) const;
    using EffectArea::IsListed;

    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.0f;
    float DamagePerTic = 100.0f;
    Game::Character::CharacterController::DamageType DamageType =
        Game::Character::CharacterController::DamageType::Instant;
    std::vector<EntityHandle> affectedHitEntities;
    std::vector<EntityHandle> ignoreHitEntities;
    float lastTicTime = 0.0f;
};
