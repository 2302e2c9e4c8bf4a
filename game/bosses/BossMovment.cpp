/*
 * Stands between the boss's actions and its navigation agent, and holds movement back while an
 * attack plays or the boss is dead. Both conditions are read from BossAnimationController, which
 * in turn receives the walking speed from Update. Calls without an agent do nothing or return a
 * neutral value.
 */
#include "game/bosses/BossMovment.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/bosses/BossAnimationController.h"

namespace Game::Mission::Boss {

void BossMovment::Awake() {
    if (!m_NavMeshAgent) {
        m_NavMeshAgent = GetComponent<engine::NavMeshAgent>();
    }
    if (!m_BossAnimationController) {
        m_BossAnimationController = GetComponent<BossAnimationController>();
    }
}

void BossMovment::Update() {
    BossAnimationController* animation = m_BossAnimationController.get();
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (animation != nullptr && agent != nullptr) {
        // Uses the speed the agent wants, scaled for the animator: 3 with a modifier of 0.5 gives
        // 1.5.
        animation->m_Speed = agent->desiredVelocity().magnitude() * m_SpeedModifier;
    }
}

bool BossMovment::ActionInProgress() const {
    const BossAnimationController* animation = m_BossAnimationController.get();
    // Without an animation controller the boss counts as neither acting nor dead, so nothing holds
    // it back.
    return animation != nullptr && animation->ActionIsPlaying();
}

bool BossMovment::IsDead() const {
    const BossAnimationController* animation = m_BossAnimationController.get();
    return animation != nullptr && animation->m_Die;
}

void BossMovment::Stoping(bool stopMove) {
    engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    if (agent == nullptr || !agent->enabled()) {
        return;
    }
    // Worked out afresh on each call: passing false lets the boss walk on only once no action is
    // playing and it is alive.
    agent->SetIsStopped(stopMove || ActionInProgress() || IsDead());
}

// The speed is the largest turn in radians for this one call, so callers multiply by the frame
// time. A target 1.57 radians aside at 0.1 per call takes 16 calls. With actionControl false the
// turn goes on during an action, as AttackAction needs.
void BossMovment::RotateToTarget(const engine::Vector3& target, float speed, bool actionControl) {
    if (IsDead() || (actionControl && ActionInProgress())) {
        return;
    }
    engine::Transform* body = transform();
    const engine::Vector3 toTarget = target - body->position();
    // Closer than 0.0001 units there is no usable direction to look in.
    if (toTarget.sqrMagnitude() < 1e-8f) {
        return;
    }
    const engine::Vector3 forward =
        engine::Vector3::RotateTowards(body->forward(), toTarget, speed, 0.0f);
    body->SetRotation(engine::Quaternion::LookRotation(forward, engine::Vector3::up));
}

// Turns by fixed angles under the same conditions as RotateToTarget.
void BossMovment::Rotate(float x, float y, float z, bool actionControl) {
    if (IsDead() || (actionControl && ActionInProgress())) {
        return;
    }
    transform()->Rotate(engine::Vector3(x, y, z));
}

void BossMovment::SetDestination(const engine::Vector3& position) {
    // Kept as the boss always did: only a dead boss in the middle of an action ignores it.
    if (ActionInProgress() && IsDead()) {
        return;
    }
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get(); agent != nullptr && agent->enabled()) {
        agent->SetDestination(position);
    }
}

// While the agent is off, Stoping and SetDestination leave it alone.
void BossMovment::SetActiveAgent(bool active) {
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
        agent->SetEnabled(active);
    }
}

float BossMovment::remainingDistance() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    // Without an agent both distances are 0 and no path is pending, so a test of remaining against
    // stopping distance reads as arrived.
    return agent != nullptr ? agent->remainingDistance() : 0.0f;
}

float BossMovment::stoppingDistance() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent != nullptr ? agent->stoppingDistance() : 0.0f;
}

bool BossMovment::pathPending() const {
    const engine::NavMeshAgent* agent = m_NavMeshAgent.get();
    return agent != nullptr && agent->pathPending();
}

} // namespace Game::Mission::Boss
