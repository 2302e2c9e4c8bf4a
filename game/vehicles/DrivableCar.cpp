/*
 * Lets a pooled door piece stand in for the car's own model during a door animation, and derives
 * ground contact and an anti-roll torque from the wheel colliders. OpenVehicleDoor takes the
 * piece, hides SimpleModel and starts DoorReturn. The before-return callback it registers clears
 * that state, so the timer, Drive and DeInit only have to send the piece back. ApplyStabilization
 * relies on the OnGround value left by CheckLocationOnGround.
 */
#include "game/vehicles/DrivableCar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/CarSetup.h"
#include "game/vehicles/VehicleController.h"

#include <cmath>

using engine::Vector3;

void DrivableCar::Awake() {
    DrivableVehicle::Awake();
    // Emptied first so that a second Awake can't list the same wheels twice.
    wheels.clear();
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>(true)) {
        wheels.emplace_back(wheel);
    }
}

// Doesn't clear vehicleSpecific itself: the callback from OpenVehicleDoor does that on return.
// Without a piece out it does nothing.
void DrivableCar::ReturnDoorPiece() {
    if (VehicleSpecific* piece = vehicleSpecific.get()) {
        PoolManager::Instance().ReturnToPool(piece->gameObject());
    }
}

void DrivableCar::DeInit() {
    ReturnDoorPiece();
    DrivableVehicle::DeInit();
}

void DrivableCar::Drive(Player* driver) {
    // Runs before the base drive, so the callback tests controller as it was before this call.
    ReturnDoorPiece();
    DrivableVehicle::Drive(driver);
}

bool DrivableCar::IsAbleToEnter() {
    return DrivableVehicle::IsAbleToEnter() && !whileDoorOpenLock && !DeepInWater;
}

void DrivableCar::CheckLocationOnGround() {
    OnGround = false;
    for (const auto& wheel : wheels) {
        if (wheel && wheel->isGrounded()) {
            OnGround = true;
            return;
        }
    }
}

void DrivableCar::ApplyStabilization(float force) {
    engine::Rigidbody* body = MainRigidbody();
    if (!OnGround || body == nullptr) {
        return;
    }
    const Vector3 pivot =
        VehiclePoints.CenterOfMass ? VehiclePoints.CenterOfMass->position() : body->position();
    const Vector3 right = transform()->right();
    float sum = 0.0f;
    for (const auto& handle : wheels) {
        const engine::WheelCollider* wheel = handle.get();
        // A zero suspension distance would divide by zero below.
        if (wheel == nullptr || wheel->suspensionDistance() <= 0.0f) {
            continue;
        }
        const Vector3 pose = wheel->WorldPosePosition();
        const Vector3 wheelPosition = wheel->transform()->position();
        const float extension =
            Vector3::Distance(pose, wheelPosition) / wheel->suspensionDistance();
        // With a suspension distance of 0.2, a wheel hanging 0.1 from its transform has extension
        // 0.5; 0.8 to the right of the pivot it adds -0.4. A left wheel at 0.8 with extension 0.25
        // adds 0.2, so the sum is -0.2. Equal extension on mirrored wheels cancels out.
        sum += extension * Vector3::Dot(pivot - wheelPosition, right);
    }
    body->AddRelativeTorque(Vector3(0.0f, 0.0f, 1.0f) * sum * force);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn) {
    if (controller || vehicleSpecific || !VehicleSpecificPrefab) {
        return;
    }
    VehicleSpecific* piece = PoolManager::Instance().GetFromPool(VehicleSpecificPrefab.get());
    if (piece == nullptr) {
        return;
    }
    vehicleSpecific = piece;
    whileDoorOpenLock = true;
    // A handle instead of a raw this: the callback may run when the car is gone, and then get()
    // gives null.
    engine::Ptr<DrivableCar> self = this;
    PoolManager::Instance().AddBeforeReturnEvent(piece, [self](engine::GameObject*) {
        DrivableCar* car = self.get();
        if (car == nullptr) {
            return;
        }
        car->whileDoorOpenLock = false;
        car->vehicleSpecific = nullptr;
        // The plain model stays hidden if a controller has taken over meanwhile.
        if (engine::GameObject* model = car->SimpleModel.get();
            model != nullptr && !car->controller) {
            model->SetActive(true);
        }
    });
    if (engine::GameObject* model = SimpleModel.get()) {
        model->SetActive(false);
    }
    engine::Rigidbody* body = MainRigidbody();
    engine::Transform* parent = body != nullptr ? body->transform() : transform();
    piece->transform()->SetParent(parent, false);
    piece->transform()->SetLocalPosition(Vector3::zero);
    piece->transform()->SetLocalRotation(engine::Quaternion::identity);
    float time = 1.0f;
    if (auto* car = dynamic_cast<CarSpecific*>(piece)) {
        time = car->GetOutAnimationTime;
        if (engine::Animator* animator = car->CarAnimator.get()) {
            animator->SetBool("EnterInCar", isGettingIn);
            animator->SetTrigger(door == VehicleDoor::RightDoor ? "RightOpen" : "LeftOpen");
        }
    }
    StartRoutine(DoorReturn(time));
}

engine::Routine DrivableCar::DoorReturn(float time) {
    // Remembered so that, if this piece went back early and a different one is out, neither half
    // touches the newer one. With time 2, the lock opens after 1 second and the piece returns
    // after 2.
    engine::Ptr<VehicleSpecific> piece = vehicleSpecific;
    co_await engine::WaitForSeconds(time * 0.5f);
    if (piece && vehicleSpecific == piece) {
        whileDoorOpenLock = false;
    }
    co_await engine::WaitForSeconds(time * 0.5f);
    if (piece && vehicleSpecific == piece) {
        PoolManager::Instance().ReturnToPool(piece->gameObject());
    }
}
