/*
 * Answers from a touch first and from the distance to chaseTarget second.
 */
#include "game/bosses/RangeDecision.h"

#include "engine/core/Transform.h"
#include "game/bosses/BossShooting.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

bool RangeDecision::Decide(StateController& controller) {
    const BossShooting* shooting = controller.m_Shooting.get();
    // A touch is enough at whatever distance, even with no target.
    if (shooting != nullptr && shooting->playerBeside) {
        return true;
    }
    const engine::Transform* target = controller.chaseTarget.get();
    // The comparison is strict, so with range at its default 0 only a touch gives true.
    return target != nullptr && engine::Vector3::Distance(controller.transform()->position(),
                                                          target->position()) < range;
}

} // namespace Game::Mission::Boss
