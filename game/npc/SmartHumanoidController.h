#pragma once

#include "game/npc/BaseControllerNPC.h"

#include <vector>

namespace Game::Character::CharacterController {
class HitEntity;
}

// The combat brain of a humanoid NPC. For now its targets and the arming of its return to the
// quiet brain; the fight itself comes with the NPCs.
class SmartHumanoidController : public BaseControllerNPC {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    SmartHumanoidController() { ControllerType = BaseNPC::NPCControllerType::Smart; }

    void DeInit() override;

    // Once started: adds the target unless it is none or already listed (the faction and
    // own-part checks come with the NPCs).
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    // Once started and not already arming: the return to the quiet brain is armed.
    void InitBackToDummyLogic();

    [[nodiscard]] bool HasTarget(const HitEntity* entity) const;
    [[nodiscard]] bool BackToDummyLogicArmed() const { return backToDummy; }

private:
    // Targets by identity only: never followed here.
    std::vector<const HitEntity*> primaryTargets;
    std::vector<const HitEntity*> secondaryTargets;
    bool backToDummy = false;
};
