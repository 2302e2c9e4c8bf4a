#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/MissionPoint.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace Game::Mission::Boss {

namespace AI {
class AIGraph;
class State;
} // namespace AI

class BossHitEntity;
class BossMovment;
class BossShooting;
struct EnemyStats;

// Runs the boss's graph every frame: the current state's actions, then its transitions.
class StateController : public engine::Component {
public:
    // A transition's "stay".
    static inline AI::State* const remainState = nullptr;

    void Update() override;

    // The way points and whether the machine runs; running, it starts in the graph's start
    // state with the navigation agent on, else the agent goes off.
    void SetupAI(bool aiActivationFromManager,
                 const std::vector<MissionPoint>& wayPointsFromManager);
    // False for none; otherwise that state is current and its timer starts again.
    bool TransitionToState(AI::State* next);
    [[nodiscard]] bool CheckIfCountDownElapsed(float duration) const {
        return duration <= stateTimeElapsed;
    }
    void OnExitState() { stateTimeElapsed = 0.0f; }

    [[nodiscard]] AI::State* currentState() const { return currentState_; }
    void SetCurrentState(AI::State* state) { currentState_ = state; }
    // The player's body; none without a player.
    [[nodiscard]] static engine::Transform* PlayerTransform();

    std::shared_ptr<AI::AIGraph> m_AiGragh;
    engine::Ptr<engine::Transform> eyes;
    std::shared_ptr<EnemyStats> m_EnemyStats;
    engine::Ptr<BossHitEntity> m_HitEntity;
    engine::Ptr<BossMovment> m_Movment;
    engine::Ptr<BossShooting> m_Shooting;
    std::vector<MissionPoint> m_WayPoints;
    int nextWayPoint = 0;
    engine::Ptr<engine::Transform> chaseTarget;
    float stateTimeElapsed = 0.0f;
    bool aiActive = false;

private:
    // The graph's states stay alive with the graph, which the controller holds.
    AI::State* currentState_ = nullptr;
};

} // namespace Game::Mission::Boss
