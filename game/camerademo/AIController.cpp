/*
 * Steers a body with a navigation agent from clicks or a stick and describes the outcome to the
 * animation controller. Update runs three steps in a fixed order: input sets the destination and
 * the enemy, the enemy step decides whether that enemy is within reach, and the movement step
 * turns path and attack state into one record. The steps talk through fields, and the last one
 * relies on attackEnemy being set only while enemyTarget is present.
 */
#include "game/camerademo/AIController.h"

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camerademo/RTSProjector.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Human.h"
#include "game/input/InputManager.h"
#include "game/npc/EntityManager.h"

namespace Game::Character::CharacterController {

namespace {

using engine::Vector3;
using Input::InputType;

// How near a click must fall to an entity for the entity to become the enemy target.
constexpr float EnemyPickRadius = 2.0f;
// How far ahead of the body the stick sets its target.
constexpr float StickTargetDistance = 10.0f;
// The height on the enemy the body looks and aims at.
constexpr float EnemyLookHeight = 1.6f;

bool SlotHeld(const Input::InputManager& inputs, InputType type) {
    const Input::Input& slot = inputs.GetInput(type);
    return slot.Valid && slot.Is<bool>() && slot.As<bool>();
}

engine::Transform* CameraTransform() {
    CameraManager* manager = CameraManager::Instance();
    return manager != nullptr && manager->VelixCamera ? manager->VelixCamera->transform() : nullptr;
}

} // namespace

void AIController::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->SetEnabled(true);
    }
    animController = GetComponent<AnimationController>();
    inputManager = Input::InputManager::Instance();
    human = GetComponent<Human>();
    velocityFilter = Input::InputFilter(10, 1.0f);
    // A first click near the world origin is a real target, not the unset one.
    targetPos = transform()->position();
}

void AIController::Activate(bool status) {
    SetEnabled(status);
    if (agent) {
        agent->SetEnabled(status);
    }
    // SetTarget compares against this, so after a switch a click is measured from where the body
    // stands, not from its old destination.
    targetPos = transform()->position();
}

void AIController::Update() {
    UpdateInput();
    UpdateEnemyTarget();
    MovementStep();
}

void AIController::UpdateInput() {
    const Human* body = human.get();
    const Input::InputManager* inputs = inputManager.get();
    if (body == nullptr || inputs == nullptr || body->Remote() || body->IsDead()) {
        return;
    }
    const Input::Input& waypoint = inputs->GetInput(InputType::WaypointPos);
    if (waypoint.Valid && waypoint.Is<Vector3>()) {
        const Vector3 point = waypoint.As<Vector3>();
        // Found before SetTarget, which shows the white marker only when there is no enemy.
        enemyTarget = EntityManager::Instance().Find(point, EnemyPickRadius, "Player");
        // Cleared first, so that a click after steering by the stick still shows its marker.
        stickMove = false;
        SetTarget(point);
        return;
    }
    const Input::Input& move = inputs->GetInput(InputType::Move);
    if (inputs->InputPreset != Input::InputPreset::RPG || !move.Valid ||
        !move.Is<engine::Vector2>()) {
        return;
    }
    const engine::Transform* view = CameraTransform();
    if (view == nullptr) {
        return;
    }
    const engine::Vector2 stick = move.As<engine::Vector2>();
    Vector3 forward = view->forward();
    // A camera looking down has a short horizontal forward, 0.5 long at 60 degrees; levelling and
    // normalising it keeps the forward reach of the stick independent of the pitch.
    forward.y = 0.0f;
    forward = forward.normalized();
    const Vector3 direction = forward * stick.y + view->right() * stick.x;
    stickMove = true;
    // Half a stick forward puts the target 5 ahead, and a centred one puts it on the body itself,
    // within the 1 unit at which MovementStep stops walking.
    SetTarget(transform()->position() + direction * StickTargetDistance);
}

void AIController::SetTarget(const Vector3& target) {
    if (Vector3::Distance(target, targetPos) <= TargetChangeTolerance) {
        return;
    }
    targetPos = target;
    if (agent && agent->isActiveAndEnabled()) {
        agent->SetDestination(target);
    }
    if (!enemyTarget && !stickMove) {
        if (RTSProjector* marker = RTSProjector::Instance()) {
            marker->Project(target, engine::Color::white);
        }
    }
}

void AIController::UpdateEnemyTarget() {
    // Cleared first, so the early returns below leave no attack standing from the previous update.
    attackEnemy = false;
    HitEntity* enemy = enemyTarget.get();
    if (enemy == nullptr) {
        return;
    }
    if (RTSProjector* marker = RTSProjector::Instance()) {
        marker->Project(enemy->transform()->position(), engine::Color::red);
    }
    if (enemy->IsDead()) {
        enemyTarget = nullptr;
        if (agent) {
            // Without this the agent would still have a path to the dead enemy, and MovementStep
            // would walk on along it.
            agent->ResetPath();
        }
        return;
    }
    attackEnemy =
        Vector3::Distance(transform()->position(), enemy->transform()->position()) < AttackDistance;
}

// A call adds a sample, so it belongs once in an update; MovementStep calls it from two branches
// that exclude each other. Height is dropped, and the result is a unit direction, or zero when the
// filtered value is zero.
Vector3 AIController::SmoothVelocityVector(const Vector3& v) {
    velocityFilter.AddSample(engine::Vector2(v.x, v.z));
    const engine::Vector2 value = velocityFilter.GetValue();
    return Vector3(value.x, 0.0f, value.y).normalized();
}

void AIController::MovementStep() {
    const engine::Transform* self = transform();
    const Vector3 position = self->position();
    float movement = 0.0f;
    Vector3 turn = Vector3::zero;
    Vector3 lookPos = position + self->forward() + Vector3::up * TargetLookOffset;
    bool aiming = false;

    Human* body = human.get();
    engine::NavMeshAgent* walker = agent.get();
    if (walker != nullptr && walker->isActiveAndEnabled() && walker->hasPath()) {
        if (attackEnemy) {
            HitEntity* enemy = enemyTarget.get();
            if (body != nullptr) {
                body->Attack(enemy);
            }
            walker->SetIsStopped(true);
            // Taken while lookPos is still the point ahead of the body, so the filter gets the
            // current facing; only then does lookPos move to the enemy.
            turn = SmoothVelocityVector(lookPos - position);
            lookPos = enemy->transform()->position() + Vector3::up * EnemyLookHeight;
            aiming = true;
        } else if ((walker->destination() - position).sqrMagnitude() > 1.0f) {
            // More than 1 unit from the destination the body heads for the agent's next corner;
            // nearer than that movement stays 0 and it stands.
            turn = SmoothVelocityVector(walker->steeringTarget() - position);
            lookPos = position + turn + Vector3::up * TargetLookOffset;
            movement = 1.0f;
        }
    }
    if (body != nullptr) {
        // Passed on when false too, so the aim is dropped as soon as the attack ends.
        body->Aim(aiming);
    }

    const bool reset = inputManager && SlotHeld(*inputManager, InputType::Reset);
    if (reset) {
        if (CameraManager* manager = CameraManager::Instance()) {
            manager->SetMode(manager->ActivateModeOnStart.get(), false);
        }
        if (body != nullptr) {
            body->Resurrect();
        }
    }

    AnimationController* controller = animController.get();
    if (controller == nullptr) {
        return;
    }
    AnimationController::Input record;
    // Read after the reset above, so it reflects the body as Resurrect has left it.
    record.die = body != nullptr && body->IsDead();
    record.reset = reset;
    // The turn direction scaled by the forward movement: a body that does not walk stands,
    // turning only towards its look point.
    record.camMove = turn * movement;
    record.inputMove = Vector3(0.0f, movement, 0.0f);
    record.lookPos = lookPos;
    record.smoothAimRotation = true;
    controller->Move(record);
}

} // namespace Game::Character::CharacterController
