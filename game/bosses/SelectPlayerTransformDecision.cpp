/*
 * Copies the tracked transform into chaseTarget when there is one; otherwise it answers false and
 * the earlier target stays.
 */
#include "game/bosses/SelectPlayerTransformDecision.h"

#include "engine/core/Transform.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

bool SelectPlayerTransformDecision::Decide(StateController& controller) {
    engine::Transform* player = m_PlayerTransform.get();
    if (player == nullptr) {
        return false;
    }
    controller.chaseTarget = player;
    return true;
}

} // namespace Game::Mission::Boss
