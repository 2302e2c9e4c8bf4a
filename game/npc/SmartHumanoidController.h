#pragma once

#include "engine/core/Ptr.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidWeaponController.h"

#include <vector>

namespace Game::Character::CharacterController {
class HitEntity;
}

// The combat brain of a humanoid NPC. For now its targets and the arming of its return to the
// quiet brain; the fight itself comes with the combat brain.
class SmartHumanoidController : public BaseControllerNPC {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr float BackToTargetSearchingTime = 0.5f;

    // The driver takes the NPC's body and the holder arms it while the brain runs.
    void Init(BaseNPC* controlledNPC) override;
    void DeInit() override;

    // Once started: adds the target unless it is none or already listed (the faction and
    // own-part checks come with the combat brain).
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // A grudge: kept while the brain is pooled and taken again.
    void AddPersonalTarget(HitEntity* newTarget);
    // Once started and not already arming: the return to the quiet brain is armed, with the
    // search timer at its start.
    void InitBackToDummyLogic();

    [[nodiscard]] bool HasTarget(const HitEntity* entity) const;
    [[nodiscard]] bool HasPersonalTarget(const HitEntity* entity) const;
    [[nodiscard]] bool BackToDummyLogicArmed() const { return backToDummy; }

    float BackToTargetSearching = 0.0f;
    // Set by the respawn spot of a guard or a maniac.
    bool IsFCKingManiac = false;
    // The body driver, on the brain's own object.
    engine::Ptr<SmartHumanoidAnimationController> AnimationController;
    // The weapon holder, on the brain's template.
    engine::Ptr<SmartHumanoidWeaponController> WeaponController;

private:
    // Targets by identity only: never followed here.
    std::vector<const HitEntity*> personalTargets;
    std::vector<const HitEntity*> primaryTargets;
    std::vector<const HitEntity*> secondaryTargets;
    bool backToDummy = false;
};
