#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/input/PositionFilter.h"
#include "game/missions/Cutscene.h"

#include <optional>

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class Player;
}

namespace Game::GlobalComponent {

// Walks the player to EndPosition on the navigation mesh: his own control is off meanwhile
// and his path agent plans the way, which his animation controller walks.
class CutscenePlayerMoveToPoint : public Cutscene {
public:
    using Player = Game::Character::CharacterController::Player;

    // Seconds between two destination updates.
    static constexpr float CheckInterval = 0.25f;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void Update() override;

    float MoveSpeed = 1.0f;
    engine::Ptr<engine::Transform> StartPosition;
    engine::Ptr<engine::Transform> EndPosition;
    float DistanceToPoint = 0.5f;

private:
    engine::Routine Walk();
    [[nodiscard]] bool Arrived() const;

    engine::Ptr<Player> player;
    engine::Ptr<engine::Transform> playerTransform;
    engine::Ptr<engine::NavMeshAgent> agent;
    std::optional<Game::Character::Input::PositionFilter> filter;
    engine::RoutineHandle walk;
};

} // namespace Game::GlobalComponent
