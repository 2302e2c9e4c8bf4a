/*
 * Seats a pooled NPC body in a vehicle, gives it a hit box, and later hands both back to
 * PoolManager. InitDriver must come first: it records the body, the box and the vehicle in the
 * pointers the other methods test. Leaving the seat is delegated to one Behaviour shared by all
 * drivers, while death is handled here by posing the body and stopping the vehicle. Two callbacks
 * registered with the pool clean up when the box or this object is returned from elsewhere.
 */
#include "game/vehicles/DummyDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/TrafficDriver.h"
#include "game/vehicles/VehicleSetup.h"

namespace {
// Not owned: nothing here deletes it, so the installer must keep it alive while drivers are in
// use.
DummyDriver::Behaviour* installedBehaviour = nullptr;
}

void DummyDriver::InstallBehaviour(Behaviour* behaviour) {
    installedBehaviour = behaviour;
}

DummyDriver::Behaviour* DummyDriver::InstalledBehaviour() {
    return installedBehaviour;
}

void DummyDriver::InitDriver(DrivableVehicle* vehicle) {
    // Tested before anything is taken from a pool, so a refused call leaves the driver as it was.
    if (!DriverModel || vehicle == nullptr || installedBehaviour == nullptr) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    InVehicle = true;
    engine::Transform* at = vehicle->transform();
    engine::GameObject* body = pools.GetFromPool(DriverModel.get(), at->position(), at->rotation());
    body->transform()->SetParent(transform(), true);
    initedDriverModel = body;
    localDrivableVehicle = vehicle;

    const VehicleSpecific* setup = vehicle->VehicleSpecificPrefab.get();
    // A box that is still attached is kept, so a second InitDriver doesn't take another one.
    if (!driverStatusGO && DriverVehStatusPrefab) {
        engine::GameObject* box = pools.GetFromPool(DriverVehStatusPrefab.get());
        engine::Transform* hips = body->transform()->Find("metarig/hips");
        box->transform()->SetParent(hips != nullptr ? hips : body->transform(), false);
        if (setup != nullptr) {
            box->transform()->SetLocalPosition(setup->DriverStatusPosition);
            box->transform()->SetLocalEulerAngles(setup->DriverStatusRotation);
        }
        driverStatusGO = box;
        // The callback clears driverStatusGO however the box goes back, so the pointer never stays
        // on a pooled box.
        pools.AddBeforeReturnEvent(box, this, &DummyDriver::OnDriverStatusReturn);
    }
    installedBehaviour->InitDriverStatus(*this, *vehicle);
    vehicle->SetDummyDriver(this);
    pools.AddBeforeReturnEvent(gameObject(), this, &DummyDriver::OnOwnReturn);

    DriverDead = false;
    driverIdeal = setup != nullptr ? setup->Skeleton.get() : nullptr;
    // Overwrites the local pose left by SetParent, the body's root included. Without a skeleton
    // the call does nothing.
    CopyTransformRecurse(driverIdeal.get(), body->transform());
}

// The box is held in a local because its return callback clears driverStatusGO. InVehicle and
// localDrivableVehicle are left as they are.
void DummyDriver::DeInitDriver() {
    if (!initedDriverModel) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    // The hit box rides on the body's hips: take it off before the body goes.
    engine::GameObject* box = driverStatusGO.get();
    if (box != nullptr) {
        box->transform()->SetParent(transform(), true);
    }
    pools.ReturnToPool(initedDriverModel.get());
    initedStatusNpc = nullptr;
    driverIdeal = nullptr;
    initedDriverModel = nullptr;
    if (box != nullptr) {
        pools.ReturnToPool(box);
    }
}

void DummyDriver::DropRagdoll(HitEntity* disturber, const engine::Vector3& direction,
                              bool canWakeUp, bool isOnWater, float waterHight) {
    // Both tests count: DeInitDriver drops the body but leaves InVehicle set.
    if (!HaveDriver() || !InVehicle || installedBehaviour == nullptr) {
        return;
    }
    installedBehaviour->DropRagdoll(*this, disturber, direction, canWakeUp, isOnWater, waterHight);
}

void DummyDriver::InitOutOfVehicle(bool force, HitEntity* disturber, bool isReplaceOnRagdoll) {
    if (!HaveDriver() || !InVehicle || installedBehaviour == nullptr) {
        return;
    }
    installedBehaviour->InitOutOfVehicle(*this, force, disturber, isReplaceOnRagdoll);
}

void DummyDriver::DriverDie() {
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    const VehicleSpecific* setup =
        vehicle != nullptr ? vehicle->VehicleSpecificPrefab.get() : nullptr;
    // Without a body or a set-up only the pose is skipped; the death still goes through and the
    // vehicle still stops.
    if (engine::GameObject* body = initedDriverModel.get(); body != nullptr && setup != nullptr) {
        CopyTransformRecurse(setup->SkeletonDead.get(), body->transform());
    }
    DriverDead = true;
    DeInitTrafficDriver();
    if (installedBehaviour != nullptr) {
        installedBehaviour->DropPassengersOfDead(*this);
    }
    if (vehicle != nullptr) {
        vehicle->StopVehicle();
    }
}

void DummyDriver::DeInitTrafficDriver() {
    DrivableVehicle* vehicle = localDrivableVehicle.get();
    if (vehicle == nullptr) {
        return;
    }
    if (auto* traffic = vehicle->GetComponentInChildren<Game::Traffic::TrafficDriver>()) {
        PoolManager::Instance().ReturnToPool(traffic->gameObject());
    }
}

void DummyDriver::CopyTransformRecurse(engine::Transform* source, engine::Transform* target) {
    if (source == nullptr || target == nullptr) {
        return;
    }
    target->SetLocalPosition(source->localPosition());
    target->SetLocalRotation(source->localRotation());
    target->SetLocalScale(source->localScale());
    // The first source child with the name wins. With source children hips and target children
    // hips and hat, hips is posed and followed down while hat is left alone.
    for (int i = 0; i < target->childCount(); ++i) {
        engine::Transform* child = target->GetChild(i);
        for (int j = 0; j < source->childCount(); ++j) {
            engine::Transform* namesake = source->GetChild(j);
            if (namesake->gameObject()->name() == child->gameObject()->name()) {
                CopyTransformRecurse(namesake, child);
                break;
            }
        }
    }
}

void DummyDriver::OnDriverStatusReturn(engine::GameObject* /*returned*/) {
    driverStatusGO = nullptr;
}

void DummyDriver::OnOwnReturn(engine::GameObject* /*returned*/) {
    // Returned with its vehicle while seated: the body goes back too, not kept under the
    // pooled driver for ever.
    DeInitDriver();
    InVehicle = false;
    // DeInitDriver returns early when there is no body, so a box left without one is returned
    // here.
    if (engine::GameObject* box = driverStatusGO.get()) {
        PoolManager::Instance().ReturnToPool(box);
    }
}
