/*
 * Places a wheel model at its collider's pose each frame and varies the collider's radius with
 * ground contact. Awake finds the parts and records the radius limits that the slow update, driven
 * from FixedUpdate, works between.
 */
#include "game/vehicles/SimpleWheelController.h"

#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/time/Time.h"

#include <algorithm>

void SimpleWheelController::Awake() {
    if (!WheelModel && transform()->childCount() > 0) {
        WheelModel = transform()->GetChild(0);
    }
    if (!Wheel) {
        Wheel = GetComponent<engine::WheelCollider>();
    }
    if (const engine::WheelCollider* wheel = Wheel.get()) {
        startWheelRadius = wheel->radius();
        // A start radius of 0.4 gives a limit of 0.6.
        maxWheelRadius = startWheelRadius * 1.5f;
    }
    slowUpdate.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

void SimpleWheelController::Update() {
    engine::WheelCollider* wheel = Wheel.get();
    engine::Transform* model = WheelModel.get();
    if (wheel == nullptr || model == nullptr) {
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    model->SetRotation(rotation);
    if (IsBikeWheel && WheelPoint) {
        // On the ground a bike wheel takes only its height from the collider, so it stays in line
        // with the fixed point; in the air it sits on the point itself.
        const engine::Vector3 point = WheelPoint->position();
        model->SetPosition(wheel->isGrounded() ? engine::Vector3(point.x, position.y, point.z)
                                               : point);
    } else {
        model->SetPosition(position);
    }
}

void SimpleWheelController::FixedUpdate() {
    if (slowUpdate) {
        slowUpdate->ProceedOnFixedUpdate();
    }
}

void SimpleWheelController::SlowUpdate() {
    engine::WheelCollider* wheel = Wheel.get();
    if (wheel == nullptr) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    if (wheel->isGrounded()) {
        if (wheel->radius() > startWheelRadius) {
            // Shrinks twice as fast as it grows: with a deltaTime of 0.02, a run takes off 0.04 or
            // adds 0.02. The max and min stop it at the limits.
            wheel->SetRadius(std::max(wheel->radius() - 2.0f * frame, startWheelRadius));
        }
    } else if (wheel->radius() < maxWheelRadius) {
        wheel->SetRadius(std::min(wheel->radius() + frame, maxWheelRadius));
    }
}

void SimpleWheelController::ResetWheelCollider() {
    if (engine::WheelCollider* wheel = Wheel.get()) {
        wheel->SetRadius(startWheelRadius);
    }
}
