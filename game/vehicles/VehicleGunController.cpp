/*
 * Takes guns from the pool for a driven vehicle and gives them back. DeInit is not called directly
 * by Return: it hangs on the pool's before-return event that Take registers.
 */
#include "game/vehicles/VehicleGunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"

VehicleGunController* VehicleGunController::Take(VehicleGunController* prefab,
                                                 DrivableVehicle& vehicle, Player* driver) {
    if (prefab == nullptr) {
        return nullptr;
    }
    VehicleGunController* guns = PoolManager::Instance().GetFromPool(prefab);
    if (guns == nullptr) {
        return nullptr;
    }
    // The callback keeps this handle and checks it, instead of relying on a raw pointer.
    engine::Ptr<VehicleGunController> taken = guns;
    PoolManager::Instance().AddBeforeReturnEvent(guns, [taken](engine::GameObject*) {
        if (VehicleGunController* controller = taken.get()) {
            controller->DeInit();
        }
    });
    guns->transform()->SetParent(vehicle.transform(), false);
    guns->transform()->SetLocalPosition(engine::Vector3::zero);
    guns->transform()->SetLocalRotation(engine::Quaternion::identity);
    guns->Init(vehicle, driver);
    return guns;
}

void VehicleGunController::Return(engine::Ptr<VehicleGunController>& held) {
    VehicleGunController* guns = held.get();
    // Cleared before the return, so code run by DeInit already finds the handle empty; it is
    // cleared even when no pool manager exists.
    held = nullptr;
    if (guns != nullptr && PoolManager::Exists()) {
        PoolManager::Instance().ReturnToPool(guns->gameObject());
    }
}
