/*
 * Extends the base vehicle's life cycle for a mech: the body's inertia tensor is recomputed at
 * init and de-init, and tilt is frozen from Drive until GetOut. Drive also borrows a gun
 * controller from the pool and GetOut gives it back, so gunControll is set only in between.
 */
#include "game/driving/DrivableMech.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Player.h"
#include "game/core/PoolManager.h"
#include "game/driving/MechAnimationController.h"
#include "game/driving/MechGunController.h"

namespace Game::Mech {

void DrivableMech::Init() {
    DrivableVehicle::Init();
    if (engine::Rigidbody* body = MainRigidbody()) {
        body->ResetInertiaTensor();
    }
    if (!AnimationController) {
        AnimationController = GetComponent<MechAnimationController>();
    }
}

MechGunController* DrivableMech::GunController() const {
    return gunControll.get();
}

void DrivableMech::DeInit() {
    DrivableVehicle::DeInit();
    if (engine::Rigidbody* body = MainRigidbody()) {
        body->ResetInertiaTensor();
    }
}

void DrivableMech::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    if (engine::Rigidbody* body = MainRigidbody()) {
        // The flags are added to the constraints already set, and rotation about y is not among
        // them, so the mech can still turn.
        body->SetConstraints(body->constraints() | engine::RigidbodyConstraints::FreezeRotationX |
                             engine::RigidbodyConstraints::FreezeRotationZ);
    }
    // A controller still held is kept, so a second Drive without a GetOut takes no other one from
    // the pool.
    if (!GunControllerPrefab || gunControll) {
        return;
    }
    auto* guns = PoolManager::Instance().GetFromPool(GunControllerPrefab.get());
    if (guns == nullptr) {
        return;
    }
    // The pool event holds a handle, not the raw pointer, so it does nothing if the controller is
    // gone by then.
    engine::Ptr<MechGunController> held = guns;
    PoolManager::Instance().AddBeforeReturnEvent(guns, [held](engine::GameObject*) {
        if (MechGunController* controller = held.get()) {
            controller->DeInit();
        }
    });
    guns->transform()->SetParent(transform(), false);
    guns->transform()->SetLocalPosition(engine::Vector3::zero);
    guns->transform()->SetLocalRotation(engine::Quaternion::identity);
    // Stored before Init so that GunController() already answers while the guns set themselves up.
    gunControll = guns;
    guns->Init(this, driver);
}

void DrivableMech::GetOut() {
    DrivableVehicle::GetOut();
    if (engine::Rigidbody* body = MainRigidbody()) {
        body->SetConstraints(engine::RigidbodyConstraints::None);
    }
    if (MechGunController* guns = gunControll.get()) {
        // Cleared before the return, because the pool event runs the controller's DeInit and the
        // mech must no longer offer it.
        gunControll = nullptr;
        PoolManager::Instance().ReturnToPool(guns->gameObject());
    }
}

} // namespace Game::Mech
