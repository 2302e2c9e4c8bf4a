#pragma once

#include "game/npc/EntityManager.h"

// What the entity registry does with the bodies: experience and the player-kill callback for
// a kill, which NPCs an alarm reaches and how they react, the kinds a clean-up returns to
// their pools, and which registered player is the local body.
class RegistryRules : public EntityManager::Rules {
public:
    using HitEntity = EntityManager::HitEntity;

    // Installs these rules and the ragdolls' get-up for every registry.
    static void Install();
    // Takes them away again (tests that install them for one case).
    static void Uninstall();

    void ReportKill(EntityManager& registry, HitEntity* killed) override;
    BaseStatusNPC* AlarmCandidate(HitEntity* entity, float radius,
                                  bool onPlayerSignlineOnly) override;
    void Alarm(BaseStatusNPC* npc, HitEntity* disturber, HitEntity* victim) override;
    void SingleAlarm(HitEntity* disturber, HitEntity* victim) override;
    void ReturnToPool(HitEntity* entity) override;
    bool IsPlayerBody(HitEntity* entity) override;
};
