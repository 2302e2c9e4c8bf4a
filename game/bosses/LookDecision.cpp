/*
 * Casts a sphere forward from the eyes and, when it meets the player, stores him as chaseTarget
 * for the actions that walk or turn to him.
 */
#include "game/bosses/LookDecision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/StateController.h"

namespace Game::Mission::Boss {

bool LookDecision::Decide(StateController& controller) {
    const engine::Transform* eyes = controller.eyes.get();
    if (eyes == nullptr || !controller.m_EnemyStats) {
        return false;
    }
    const EnemyStats& stats = *controller.m_EnemyStats;
    engine::RaycastHit hit;
    // Only a collider tagged Player counts, so another object that LookMask lets through can hide
    // him.
    if (!engine::Physics::SphereCast(eyes->position(), stats.lookSphereCastRadius, eyes->forward(),
                                     hit, stats.lookRange, LookMask.value) ||
        hit.collider == nullptr || !hit.collider->gameObject()->CompareTag("Player")) {
        return false;
    }
    // Written only on success: a failed look leaves the earlier target in place.
    controller.chaseTarget = hit.transform();
    return true;
}

} // namespace Game::Mission::Boss
