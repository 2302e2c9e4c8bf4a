#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class NavMeshAgent;
}

namespace Game::Mission::Boss {

class BossAnimationController;

// The boss's walk on the navigation mesh: it stands while an attack plays and shows the agent's
// speed to the animation.
class BossMovment : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // The agent stops when asked, while an action is in progress, or once the boss is dead.
    void Stoping(bool stopMove);
    // Turns the boss's forward towards the point by at most `speed` radians, about world up;
    // nothing once dead, or with actionControl while an action is in progress.
    void RotateToTarget(const engine::Vector3& target, float speed, bool actionControl);
    // A local turn by Euler angles in degrees, with the same guards.
    void Rotate(float x, float y, float z, bool actionControl);
    void SetDestination(const engine::Vector3& position);
    void SetActiveAgent(bool active);
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] float stoppingDistance() const;
    [[nodiscard]] bool pathPending() const;

    engine::Ptr<BossAnimationController> m_BossAnimationController;
    engine::Ptr<engine::NavMeshAgent> m_NavMeshAgent;
    float m_SpeedModifier = 1.0f;

private:
    [[nodiscard]] bool ActionInProgress() const;
    [[nodiscard]] bool IsDead() const;
};

} // namespace Game::Mission::Boss
