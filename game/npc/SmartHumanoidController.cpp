#include "game/npc/SmartHumanoidController.h"

#include <algorithm>

void SmartHumanoidController::DeInit() {
    BaseControllerNPC::DeInit();
    primaryTargets.clear();
    secondaryTargets.clear();
    backToDummy = false;
}

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (!inited || newTarget == nullptr || HasTarget(newTarget)) {
        return;
    }
    (toSecondary ? secondaryTargets : primaryTargets).push_back(newTarget);
}

void SmartHumanoidController::InitBackToDummyLogic() {
    if (!inited || backToDummy) {
        return;
    }
    backToDummy = true;
}

bool SmartHumanoidController::HasTarget(const HitEntity* entity) const {
    const auto has = [entity](const std::vector<const HitEntity*>& list) {
        return std::find(list.begin(), list.end(), entity) != list.end();
    };
    return has(primaryTargets) || has(secondaryTargets);
}
