/*
 * Drives a ball-shaped vehicle relative to the camera: steering turns the camera, and the throttle
 * pushes and rolls the ball where the camera looks. Init stores the camera, which then supplies
 * the directions for speed, push, roll and jump. FixedUpdate reads the controls, updates braking,
 * gears and sound, turns the camera, and last moves the body if the speed limit and the ground
 * allow it.
 */
#include "game/driving/BallCarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/input/InputManager.h"
#include "game/vehicles/DrivableVehicle.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;
using Game::Character::CameraManager;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

namespace {

engine::Camera* GameCamera() {
    if (CameraManager* cameras = CameraManager::Instance()) {
        if (engine::Camera* camera = cameras->VelixCamera.get()) {
            return camera;
        }
    }
    return engine::Camera::main();
}

bool JumpHeld() {
    const InputManager* inputs = InputManager::Instance();
    if (inputs == nullptr) {
        return false;
    }
    const auto& slot = inputs->GetInput(InputType::Jump);
    // The slot must be valid and hold a bool before its value is read.
    return slot.Valid && slot.Is<bool>() && slot.As<bool>();
}

Vector3 LevelForward(const engine::Transform& view) {
    Vector3 forward = view.forward();
    forward.y = 0.0f;
    // A camera looking straight down has almost no level part to normalize, so its raw forward is
    // used.
    return forward.sqrMagnitude() > 1e-6f ? forward.normalized() : view.forward();
}

} // namespace

// The camera is picked once here; a later change of camera is not followed until the next Init.
void BallCarController::Init(::DrivableVehicle* drivableVehicle) {
    engine::Camera* camera = GameCamera();
    mainCamera = camera != nullptr ? camera->gameObject() : nullptr;
    lookObject = camera != nullptr ? camera->transform() : nullptr;
    jumpWasHeld = false;
    CarController::Init(drivableVehicle);
}

engine::Transform* BallCarController::TargetDirection() const {
    return lookObject.get();
}

// Measures speed along the camera's level forward, because a rolling ball's own forward turns with
// it. At 10 m/s, 60 degrees off the view, this gives 5 * 3.6 = 18 km/h; motion towards the camera
// is negative.
float BallCarController::CalcSpeedKmh() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    if (body == nullptr) {
        return 0.0f;
    }
    const engine::Transform* view = TargetDirection();
    const Vector3 forward = view != nullptr ? LevelForward(*view) : body->transform()->forward();
    return Vector3::Dot(body->velocity(), forward) * 3.6f;
}

bool BallCarController::OnGround() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    return body != nullptr && engine::Physics::Raycast(body->position(), Vector3::down,
                                                       GroundRayLength, GroundLayerMask);
}

void BallCarController::Update() {
    if (!IsInitialized) {
        return;
    }
    if (hitTimer > -1.0f) {
        // Falls by 2 per second, so from 1 it takes one second to reach -1.
        hitTimer -= 2.0f * engine::Time::deltaTime();
    }
}

void BallCarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    if (!IsInitialized) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    speed = CalcSpeedKmh();
    const float pedal = Controls::GetAxis(throttleAxis);
    const float steer = Controls::GetAxis(steerAxis);
    const bool jumpHeld = JumpHeld();
    const bool jumpPressed = jumpHeld && !jumpWasHeld;
    jumpWasHeld = jumpHeld;
    // Truncating treats speeds below 1 km/h as standstill, so a ball barely rolling back does not
    // count as braking.
    isBraking = pedal * std::trunc(speed) < 0.0f;
    BrakeEffect();
    const float throttle = engineEnabled ? pedal : 0.0f;
    ShiftGears(throttle);
    ProceedEnginePitchSound(throttle);
    engine::Transform* view = TargetDirection();
    if (view != nullptr) {
        Vector3 euler = view->localEulerAngles();
        euler.y += 2.0f * steer;
        view->SetLocalEulerAngles(euler);
    }
    engine::Rigidbody* body = MainRigidbody.get();
    if (body == nullptr || view == nullptr) {
        return;
    }
    // At the limit the step ends before push and jump, unless the throttle works against the
    // motion.
    if (std::abs(speed) >= CalcMaxSpeed(speed < 0.0f)) {
        const bool against = (throttle < 0.0f && speed > 0.0f) || (throttle > 0.0f && speed < 0.0f);
        if (!against) {
            return;
        }
    }
    onGround = OnGround();
    const Vector3 velocity = body->velocity();
    if (velocity.magnitude() < MaxPushVelocity && onGround) {
        const float angle =
            std::clamp(std::abs(Vector3::Angle(view->forward(), velocity)), 0.0f, 90.0f);
        // The push weakens as the motion strays from the view: the factor is 900 at 0 degrees and
        // 20 at 44. Adding 1 avoids dividing by zero. With no throttle the target is zero, so the
        // ball slows down.
        const Vector3 target = view->forward() * throttle * (45.0f / (angle + 1.0f)) * 20.0f;
        body->SetVelocity(Vector3::Lerp(velocity, target, frame));
        // The ball rolls about the camera's right.
        const Vector3 axis = body->transform()->InverseTransformDirection(view->right());
        body->AddRelativeTorque(axis * throttle * 10000.0f * 90.0f / (angle + 1.0f));
    }
    // One push per press: a held slot would add the push every step the ray still hits.
    if (jumpPressed && onGround) {
        body->AddForce(view->up() * static_cast<float>(jumpPower), engine::ForceMode::Acceleration);
    }
}
