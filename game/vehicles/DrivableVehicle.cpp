#include "game/vehicles/DrivableVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/VehicleController.h"

using engine::Vector3;

namespace {

// Door checks look at solid things only: the driver's own sensors are triggers.
bool SolidRay(const Vector3& from, const Vector3& direction, float distance, int mask) {
    return engine::Physics::Raycast(from, direction, distance, mask,
                                    engine::QueryTriggerInteraction::Ignore);
}

} // namespace

engine::Rigidbody* DrivableVehicle::MainRigidbody() {
    if (!rigidbodyFetched_) {
        mainRigidbody_ = GetComponent<engine::Rigidbody>();
        rigidbodyFetched_ = true;
    }
    return mainRigidbody_.get();
}

float DrivableVehicle::Speed() {
    engine::Rigidbody* body = MainRigidbody();
    if (body == nullptr) {
        return 0.0f;
    }
    return Vector3::Dot(body->velocity(), transform()->forward()) * 3.6f;
}

bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) {
    engine::Rigidbody* body = MainRigidbody();
    const Vector3 position = body != nullptr ? body->position() : transform()->position();
    const Vector3 right = transform()->right();
    return Vector3::Distance(pointPosition, position + right) <
           Vector3::Distance(pointPosition, position - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const {
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t index = toLeft ? 1 : 0;
    if (index < points.size() && points[index]) {
        return points[index]->position();
    }
    return transform()->position();
}

bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, engine::Transform* driver,
                                          Vector3& offset, bool horizontalCheckOnly) {
    const Vector3 right = transform()->right();
    const Vector3 up = transform()->up();
    const Vector3 from = transform()->position() + up * DoorCheckHeight;
    bool blocked = SolidRay(from, -right, ExitLeftMinDistance, blockedLayerMask);
    if (!blocked && !horizontalCheckOnly) {
        float height = 2.0f;
        if (driver != nullptr) {
            if (const auto* capsule = driver->GetComponent<engine::CapsuleCollider>()) {
                height = capsule->height();
            }
        }
        const Vector3 top = transform()->position() - right * ExitLeftMinDistance + up * height;
        blocked = SolidRay(top, -up, height * 0.8f, blockedLayerMask);
    }
    if (!blocked) {
        offset = -right * ExitLeftMinDistance;
        return false;
    }
    if (!SolidRay(from, right, ExitRightMinDistance, blockedLayerMask)) {
        offset = right * ExitRightMinDistance;
    } else {
        offset = up * ExitUpMinDistance;
    }
    return true;
}

bool DrivableVehicle::IsAbleToEnter() {
    engine::Rigidbody* body = MainRigidbody();
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;
    return speed < MaxSpeedToEnter && !IsTransformerForm;
}

void DrivableVehicle::Drive(Game::Character::CharacterController::Player* /*driver*/) {
    if (!DrivingControllerPrefab || controller) {
        return;
    }
    if (engine::Rigidbody* body = MainRigidbody(); body != nullptr && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
    auto* taken =
        PoolManager::Instance().GetFromPool<VehicleController>(DrivingControllerPrefab.get());
    if (taken == nullptr) {
        return;
    }
    taken->transform()->SetParent(transform(), false);
    taken->transform()->SetLocalPosition(Vector3::zero);
    taken->transform()->SetLocalRotation(engine::Quaternion::identity);
    controller = taken;
    taken->Init(this);
}

void DrivableVehicle::GetOut() {
    CurrentDriver = nullptr;
    if (VehicleController* current = controller.get()) {
        current->DeInit();
        prevController = current;
        controller = nullptr;
        PoolManager::Instance().ReturnToPool(current->gameObject());
    }
}

void DrivableVehicle::ResetDriver() {
    CurrentDriver = nullptr;
}

bool DrivableVehicle::AddObstacle() {
    if (obstacle) {
        return false;
    }
    auto* added = gameObject()->AddComponent<engine::NavMeshObstacle>();
    if (const auto* box = GetComponent<engine::BoxCollider>()) {
        added->SetSize(box->size());
        added->SetCenter(box->center());
    }
    added->SetCarving(true);
    added->SetCarveOnlyStationary(false);
    obstacle = added;
    return true;
}

bool DrivableVehicle::HasObstacle() const {
    return obstacle.get() != nullptr;
}

void DrivableVehicle::RemoveObstacle() {
    if (engine::NavMeshObstacle* current = obstacle.get()) {
        // Off at once: the walk that ends now must not find the door still carved.
        current->SetEnabled(false);
        engine::Object::Destroy(current);
    }
    obstacle = nullptr;
}

void DrivableVehicle::StopVehicle() {
    for (engine::WheelCollider* wheel : GetComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetBrakeTorque(10.0f);
    }
}

engine::GameObject* DrivableVehicle::GetMiniMapIconTarget() {
    return gameObject();
}

void DrivableVehicle::OnDriverStatusDamageEvent(float /*damage*/, HitEntity* /*owner*/) {}
