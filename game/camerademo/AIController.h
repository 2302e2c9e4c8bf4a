#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/input/InputFilter.h"

namespace engine {
class NavMeshAgent;
}

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character::CharacterController {

class AnimationController;
class HitEntity;
class Human;

// The click-to-move brain of the camera demos: a click on the ground walks its Human body
// there along the navigation mesh, a click on an enemy walks it there and attacks once
// within AttackDistance, and under the RPG preset the stick steers it relative to the
// camera. The body is moved only through its animation controller's locomotion step.
class AIController : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    // Switches this brain and its agent on or off; the body stays where it is.
    void Activate(bool status);
    void UpdateInput();
    void SetTarget(const engine::Vector3& target);
    void UpdateEnemyTarget();
    // The flattened, averaged direction of v (unit length, or zero).
    [[nodiscard]] engine::Vector3 SmoothVelocityVector(const engine::Vector3& v);

    float AttackDistance = 5.0f;
    float TargetChangeTolerance = 1.0f;
    float Speed = 100.0f;
    float TargetLookOffset = 1.4f;
    engine::Ptr<engine::NavMeshAgent> agent;
    engine::Ptr<AnimationController> animController;
    engine::Vector3 targetPos;
    engine::Ptr<Input::InputManager> inputManager;
    engine::Ptr<Human> human;
    Input::InputFilter velocityFilter{10, 1.0f};
    engine::Ptr<HitEntity> enemyTarget;
    bool attackEnemy = false;
    bool stickMove = false;

private:
    void MovementStep();
};

} // namespace Game::Character::CharacterController
