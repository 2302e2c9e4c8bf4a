#pragma once

#include "game/npc/SmartHumanoidController.h"

// What the combat brain (`SmartHumanoidController`, below the bodies) knows of them: the
// factions' relations, the targets' health, kinds and places, the player and its forms, the
// NPC's own health callbacks. `Install` puts the rules in place for every combat brain, and the
// shooting layers for the drivers' look ahead.
class CombatBrainRules : public SmartHumanoidController::Rules {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static void Install();

    bool IsFriendly(HitEntity* target, BaseNPC& npc) override;
    bool IsHostile(HitEntity* target, BaseNPC& npc) override;
    bool IsActive(HitEntity* target) override;
    bool IsDead(HitEntity* target) override;
    bool IsPlayerForm(HitEntity* target) override;
    bool IsPlayer(HitEntity* target) override;
    HitEntity* PlayerAsTarget() override;
    bool PlayerDied() override;
    engine::Vector3 Position(HitEntity* target) override;
    engine::Vector3 NearestPoint(HitEntity* target, const engine::Vector3& from) override;
    engine::Vector3 ShootOffset(HitEntity* target) override;
    bool IsDriverSeat(HitEntity* target) override;
    bool IsVehicle(HitEntity* target) override;
    bool IsRagdollPart(HitEntity* target) override;
    HitEntity* ArmouredVehicleOf(HitEntity* target) override;
    engine::Transform* TransformOf(HitEntity* target) override;
    engine::Component* BodyOf(HitEntity* target) override;
    float Health(HitEntity* status) override;
    float MaxHealth(HitEntity* status) override;
    bool InWater(HitEntity* status) override;
    bool IsTransformer(HitEntity* status) override;
    void Listen(HitEntity* status, SmartHumanoidController& brain, bool listen) override;
    void ListenForSearchReset(HitEntity* status, SmartHumanoidController& brain,
                              bool listen) override;
    int ProjectionLayerMask() override;
};
