/*
 * Halts the agent, then turns the boss towards chaseTarget; without a target he just stands.
 */
#include "game/bosses/RotateToChaserAction.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

void RotateToChaserAction::Act(StateController& controller) {
    BossMovment* movement = controller.m_Movment.get();
    if (movement == nullptr) {
        return;
    }
    movement->Stoping(true);
    if (const engine::Transform* target = controller.chaseTarget.get()) {
        // Scaling by the frame time keeps the turn independent of the frame rate: 2 radians a
        // second over 0.02 s allows 0.04.
        movement->RotateToTarget(target->position(), turnSpeed * engine::Time::deltaTime(),
                                 /*actionControl=*/true);
    }
}

} // namespace Game::Mission::Boss
