/*
 * Passes the animator's root-motion and IK callbacks straight to the driver, and drops them while
 * no driver is set.
 */
#include "game/npc/NPCAnimatorHooks.h"

#include "game/npc/SmartHumanoidAnimationController.h"

void NPCAnimatorHooks::OnAnimatorMove() {
    if (SmartHumanoidAnimationController* driver = Driver.get()) {
        driver->AnimatorMove();
    }
}

void NPCAnimatorHooks::OnAnimatorIK(int layerIndex) {
    if (SmartHumanoidAnimationController* driver = Driver.get()) {
        driver->AnimatorIK(layerIndex);
    }
}
