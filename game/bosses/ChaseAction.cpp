/*
 * Sends the boss after chaseTarget, setting the destination anew on each call so that the walk
 * follows a moving target.
 */
#include "game/bosses/ChaseAction.h"

#include "engine/core/Transform.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

void ChaseAction::Act(StateController& controller) {
    // A target some decision already chose is kept; the player is only the fallback.
    if (!controller.chaseTarget) {
        controller.chaseTarget = StateController::PlayerTransform();
    }
    BossMovment* movement = controller.m_Movment.get();
    const engine::Transform* target = controller.chaseTarget.get();
    if (movement == nullptr || target == nullptr) {
        return;
    }
    movement->SetDestination(target->position());
    movement->Stoping(false);
}

} // namespace Game::Mission::Boss
