/*
 * Drives the boss's state machine by running the current state once per frame while the AI is
 * active and a state is set. SetupAI picks the graph's start state, and later changes made through
 * TransitionToState restart the timer that decisions read.
 */
#include "game/bosses/StateController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/bosses/AIGraph.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/State.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

namespace Game::Mission::Boss {

engine::Transform* StateController::PlayerTransform() {
    const PlayerManager* manager = PlayerManager::Instance();
    if (manager == nullptr || !manager->Player) {
        return nullptr;
    }
    return manager->Player->transform();
}

void StateController::Update() {
    if (!aiActive || currentState_ == nullptr) {
        return;
    }
    // Added before the state runs, so a decision made in this frame already counts this frame's
    // time.
    stateTimeElapsed += engine::Time::deltaTime();
    // Looked up again each frame while unset, so a player that appears late is still found.
    if (!chaseTarget) {
        chaseTarget = PlayerTransform();
    }
    currentState_->UpdateState(*this);
}

void StateController::SetupAI(bool aiActivationFromManager,
                              const std::vector<MissionPoint>& wayPointsFromManager) {
    m_WayPoints = wayPointsFromManager;
    aiActive = aiActivationFromManager;
    if (aiActive) {
        currentState_ = m_AiGragh ? m_AiGragh->m_StartState.get() : nullptr;
    }
    if (BossMovment* movement = m_Movment.get()) {
        movement->SetActiveAgent(aiActive);
    }
}

bool StateController::TransitionToState(AI::State* next) {
    if (next == remainState) {
        return false;
    }
    currentState_ = next;
    stateTimeElapsed = 0.0f;
    return true;
}

} // namespace Game::Mission::Boss
