/*
 * Breaks a wreck apart and makes it whole again for reuse. Init notes where the wheels sit,
 * detaches them and pushes them outwards; DeInitWithDelay waits, puts them back from those notes
 * and returns the wreck to the pool. The wheels must be direct children of the wreck, because the
 * noted local placement is applied under its own transform.
 */
#include "game/vehicles/DestroyedCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PoolManager.h"

void DestroyedCar::Init() {
    // Recorded before detaching, since without a parent the local placement would be the world
    // one; later uses keep the first record.
    if (startedTranforms.empty()) {
        for (const auto* side : {&LeftWheels, &RightWheels}) {
            for (const auto& wheel : *side) {
                if (wheel) {
                    engine::Transform* placed = wheel->transform();
                    startedTranforms.push_back(
                        {wheel->gameObject(), placed->localPosition(), placed->localRotation()});
                }
            }
        }
    }
    const engine::Vector3 right = transform()->right();
    for (const auto& wheel : LeftWheels) {
        if (wheel) {
            // Keeps the world placement, so the wheel flies off from where it sat.
            wheel->transform()->SetParent(nullptr, true);
            wheel->AddForce(-right * WheelPushStrength);
        }
    }
    for (const auto& wheel : RightWheels) {
        if (wheel) {
            wheel->transform()->SetParent(nullptr, true);
            wheel->AddForce(right * WheelPushStrength);
        }
    }
}

void DestroyedCar::DeInitWithDelay(float delay) {
    StartRoutine(DeInitAfter(delay));
}

engine::Routine DestroyedCar::DeInitAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    for (const StartedTranform& started : startedTranforms) {
        // A wheel destroyed in the meantime is skipped.
        if (engine::GameObject* wheel = started.Object.get()) {
            // Attached first, because the local placement set next is measured from the parent.
            wheel->transform()->SetParent(transform(), false);
            wheel->transform()->SetLocalPosition(started.LocalPosition);
            wheel->transform()->SetLocalRotation(started.LocalRotation);
        }
    }
    PoolManager::Instance().ReturnToPool(gameObject());
}
