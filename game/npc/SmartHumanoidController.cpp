#include "game/npc/SmartHumanoidController.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<const SmartHumanoidController::HitEntity*>& list,
            const SmartHumanoidController::HitEntity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

} // namespace

void SmartHumanoidController::Init(BaseNPC* controlledNPC) {
    BaseControllerNPC::Init(controlledNPC);
    if (AnimationController) {
        AnimationController->Init(controlledNPC);
    }
    if (WeaponController) {
        WeaponController->Init(controlledNPC);
    }
}

void SmartHumanoidController::DeInit() {
    if (WeaponController) {
        WeaponController->DeInit();
    }
    if (AnimationController) {
        AnimationController->DeInit();
    }
    BaseControllerNPC::DeInit();
    primaryTargets.clear();
    secondaryTargets.clear();
    backToDummy = false;
    BackToTargetSearching = 0.0f;
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!inited || newTarget == nullptr || HasTarget(newTarget)) {
        return;
    }
    (toSecondary ? secondaryTargets : primaryTargets).push_back(newTarget);
}

void SmartHumanoidController::AddPersonalTarget(HitEntity* newTarget) {
    if (newTarget == nullptr || Listed(personalTargets, newTarget)) {
        return;
    }
    personalTargets.push_back(newTarget);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!inited || backToDummy) {
        return;
    }
    backToDummy = true;
    BackToTargetSearching = BackToTargetSearchingTime;
}

bool SmartHumanoidController::HasTarget(const HitEntity* entity) const {
    return Listed(personalTargets, entity) || Listed(primaryTargets, entity) ||
           Listed(secondaryTargets, entity);
}

bool SmartHumanoidController::HasPersonalTarget(const HitEntity* entity) const {
    return Listed(personalTargets, entity);
}
