/*
 * Moves a body by writing its transform directly, in a way chosen at each physics step from the
 * current camera mode. In the third-person mode the stick is read relative to the camera; in RPG
 * and RTS the body glides towards the last waypoint held in targetPos. Each step also sets the
 * matching input preset before reading input. Other modes leave the body where it is.
 */
#include "game/camerademo/DummyPlayer.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/input/InputManager.h"

namespace Game::Character::CharacterController {

namespace {
using Input::InputType;
using Preset = Input::InputPreset;
using ModeType = Modes::Modes::Type;

// Distance per physics step at full stick, so the real speed depends on the fixed time step: 0.1 a
// step at 50 steps a second is 5 units a second.
constexpr float StepLength = 0.1f;
} // namespace

void DummyPlayer::Start() {
    if (CameraManager* manager = CameraManager::Instance(); manager && manager->VelixCamera) {
        cam = manager->VelixCamera->transform();
    }
    inputManager = Input::InputManager::Instance();
    // Starting from its own position keeps the body from setting off towards the world origin
    // before a first waypoint arrives.
    targetPos = transform()->position();
}

void DummyPlayer::FixedUpdate() {
    CameraManager* manager = CameraManager::Instance();
    // The steps below rely on this test: ThirdPersonStep uses the manager and its current mode
    // without checking them again.
    if (!inputManager || !inputManager->IsValid || manager == nullptr ||
        manager->GetCurrentCameraMode() == nullptr) {
        return;
    }
    switch (manager->GetCurrentCameraMode()->Type()) {
    case ModeType::ThirdPerson:
        ThirdPersonStep();
        break;
    case ModeType::RPG:
        RPGStep(true);
        break;
    case ModeType::RTS:
        inputManager->SetInputPreset(Preset::RTS);
        // The RTS preset is already set, so false keeps RPGStep from replacing it with the RPG
        // one.
        RPGStep(false);
        break;
    default:
        break;
    }
}

void DummyPlayer::ThirdPersonStep() {
    inputManager->SetInputPreset(Preset::ThirdPerson);
    if (!cam) {
        return;
    }
    const engine::Vector2 move = inputManager->GetInput(InputType::Move, engine::Vector2::zero);
    const bool sprint = inputManager->GetInput(InputType::Sprint, false);
    const bool aim = inputManager->GetInput(InputType::Aim, false);
    engine::Vector3 forward = cam->forward();
    // Flattening and then normalizing keeps forward speed the same however steeply the camera
    // looks down.
    forward.y = 0.0f;
    forward = forward.normalized();
    engine::Vector3 direction = forward * move.y + cam->right() * move.x;
    // Only longer vectors are shortened: a diagonal (1, 1) of length 1.41 becomes 1, while a
    // half-pushed stick keeps its slower 0.5.
    if (direction.sqrMagnitude() > 1.0f) {
        direction = direction.normalized();
    }
    const float speed = inputManager->GetInput(InputType::Walk, false) ? 0.5f : 1.0f;
    direction = direction * speed;
    // The squared limit of 0.5 means a length above about 0.71. Full stick sprints at 1.5, but
    // walking gives at most 0.5, squared 0.25, so sprint adds nothing while Walk is held.
    if (sprint && direction.sqrMagnitude() > 0.5f) {
        direction = direction * 1.5f;
    }
    Modes::CameraMode* mode = CameraManager::Instance()->GetCurrentCameraMode();
    // Sprint takes precedence over aim when both are held.
    mode->SetCameraConfigMode(sprint ? "Sprint" : aim ? "Aim" : "Default");

    engine::Transform* self = transform();
    self->SetPosition(self->position() + direction * StepLength);
    // While aiming the body faces along the camera and can strafe; otherwise it turns to where it
    // moves, and without movement it keeps its rotation.
    if (aim && forward.sqrMagnitude() > 0.0f) {
        self->SetRotation(engine::Quaternion::LookRotation(forward));
    } else if (direction.sqrMagnitude() > 0.0f) {
        self->SetRotation(engine::Quaternion::LookRotation(direction));
    }
}

void DummyPlayer::RPGStep(bool selectPreset) {
    if (selectPreset) {
        inputManager->SetInputPreset(Preset::RPG);
    }
    const Input::Input& waypoint = inputManager->GetInput(InputType::WaypointPos);
    if (waypoint.Valid && waypoint.Is<engine::Vector3>()) {
        targetPos = waypoint.As<engine::Vector3>();
    }
    engine::Transform* self = transform();
    const engine::Vector3 toTarget = targetPos - self->position();
    // Stops the walk within 1 unit of the target, height difference included.
    if (toTarget.sqrMagnitude() > 1.0f) {
        engine::Vector3 flat = toTarget;
        flat.y = 0.0f;
        if (flat.sqrMagnitude() > 0.0f) {
            self->SetRotation(engine::Quaternion::LookRotation(flat));
        }
        // Covers a share of the remaining distance, not a fixed length: with a step of 0.02 s, 10
        // units away moves 0.2 and 5 units away 0.1, so it slows on approach.
        self->SetPosition(self->position() + toTarget * engine::Time::fixedDeltaTime());
    }
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Brings the physics body to the position just written to the transform, so the two do not
        // disagree.
        body->SetPosition(self->position());
    }
}

} // namespace Game::Character::CharacterController
