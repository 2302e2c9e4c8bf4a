/*
 * Answers true while the controller has a chase target whose object is active in the hierarchy; a
 * missing target answers false.
 */
#include "game/bosses/ActiveStateDecision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

bool ActiveStateDecision::Decide(StateController& controller) {
    const engine::Transform* target = controller.chaseTarget.get();
    return target != nullptr && target->gameObject()->activeInHierarchy();
}

} // namespace Game::Mission::Boss
