/*
 * Swaps the garage's vehicle for a new one once nothing is in the way. Trigger events keep two
 * lists, vehicles that entered and other bodies standing inside, and CheckSpawnAvaible reads both
 * to decide. A refused swap stays in newVehicle with spawnRequest set, and SlowUpdate tries it
 * again until it succeeds. Awake must run first, because it creates the timer and the predicate
 * that the later steps use.
 */
#include "game/driving/GarageSensor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/core/PoolManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleSource.h"

#include <algorithm>

namespace Game::Vehicle {

namespace {

using Game::GlobalComponent::RespawnedObjectType;

// The player's body sits somewhere below the object (it rides in it).
bool CarriesThePlayer(const engine::GameObject& vehicle) {
    const PlayerManager* manager = PlayerManager::Instance();
    const auto* body = manager != nullptr ? manager->Player.get() : nullptr;
    return body != nullptr && body->transform()->IsChildOf(vehicle.transform());
}

engine::GameObject* VehicleOf(VehicleSource& source) {
    DrivableVehicle* vehicle = source.RootVehicle();
    return vehicle != nullptr ? vehicle->gameObject() : nullptr;
}

} // namespace

engine::Ptr<GarageSensor> GarageSensor::instance;

// Unlike the garage manager there is no scene search: the result is null until a sensor has
// awoken.
GarageSensor* GarageSensor::Instance() {
    return instance.get();
}

void GarageSensor::Awake() {
    instance = this;
    toRemovePredicate = [this](const engine::Ptr<VehicleSource>& source) {
        return std::find(toRemove.begin(), toRemove.end(), source) != toRemove.end();
    };
    slowUpdateProc.emplace([this] { SlowUpdate(); }, 1.0f);
}

// Takes up a swap left over from before the object was disabled, or requested while it was
// inactive.
void GarageSensor::OnEnable() {
    if (newVehicle) {
        SpawnNewVehicle(newVehicle.get());
    }
}

void GarageSensor::OnDisable() {
    // Only the retry flag is dropped. newVehicle stays, so OnEnable can ask again.
    spawnRequest = false;
}

void GarageSensor::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void GarageSensor::SlowUpdate() {
    // The retry runs before the flag is recomputed, so it still sees garageOccupied from the
    // previous period. If the last person leaves between two passes, the first pass refuses and
    // then clears the flag, and the second can spawn.
    if (spawnRequest) {
        SpawnNewVehicle(newVehicle.get());
    }
    ForgetGone();
    garageOccupied = !occupants.empty();
}

// Counts solid colliders with a rigidbody that are not part of a drivable vehicle. Static scenery
// has no rigidbody, and vehicles are tracked through their VehicleSource instead.
bool GarageSensor::IsSomeone(const engine::Collider& other) {
    return !other.isTrigger() && other.attachedRigidbody() != nullptr &&
           other.GetComponentInParent<DrivableVehicle>() == nullptr;
}

// A collider that is disabled, deactivated or destroyed inside the trigger may never report an
// exit, so such entries are removed here; otherwise they would block the garage for good.
void GarageSensor::ForgetGone() {
    std::erase_if(occupants, [](const engine::Ptr<engine::Collider>& handle) {
        const engine::Collider* collider = handle.get();
        return collider == nullptr || !collider->enabled() ||
               !collider->gameObject()->activeInHierarchy();
    });
    // A vehicle that went back to its pool elsewhere is gone from the garage too.
    std::erase_if(enteredVehicles, [](const engine::Ptr<VehicleSource>& handle) {
        const VehicleSource* source = handle.get();
        return source == nullptr || !source->gameObject()->activeInHierarchy();
    });
}

void GarageSensor::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    if (auto* source = other->GetComponent<VehicleSource>()) {
        const engine::Ptr<VehicleSource> handle = source;
        // A vehicle may be reported more than once, but one exit erases it, so the list holds it a
        // single time.
        if (std::find(enteredVehicles.begin(), enteredVehicles.end(), handle) ==
            enteredVehicles.end()) {
            enteredVehicles.push_back(handle);
        }
        return;
    }
    OnTriggerStay(other);
}

// Also serves as the entry path for non-vehicles. Since it repeats while they stay, a body dropped
// from the list while disabled is registered again once it is active.
void GarageSensor::OnTriggerStay(engine::Collider* other) {
    if (other == nullptr || other->GetComponent<VehicleSource>() != nullptr || !IsSomeone(*other)) {
        return;
    }
    garageOccupied = true;
    const engine::Ptr<engine::Collider> handle = other;
    if (std::find(occupants.begin(), occupants.end(), handle) == occupants.end()) {
        occupants.push_back(handle);
    }
}

void GarageSensor::OnTriggerExit(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    if (auto* source = other->GetComponent<VehicleSource>()) {
        std::erase(enteredVehicles, engine::Ptr<VehicleSource>(source));
        return;
    }
    std::erase(occupants, engine::Ptr<engine::Collider>(other));
}

// More than a test: when the way is free it returns the parked vehicles to their pool. A false
// result can therefore still have removed some of them.
bool GarageSensor::CheckSpawnAvaible() {
    Game::GlobalComponent::ControlableObjectRespawner* spot = GarageRespawner.get();
    engine::GameObject* current = spot != nullptr ? spot->GetControlledObject() : nullptr;
    ForgetGone();
    if (current != nullptr) {
        // The vehicle must not vanish from under the player.
        if (CarriesThePlayer(*current)) {
            return false;
        }
        auto* vehicle = current->GetComponent<DrivableVehicle>();
        VehicleSource* source = vehicle != nullptr ? vehicle->GetVehicleSource() : nullptr;
        if (std::find(enteredVehicles.begin(), enteredVehicles.end(),
                      engine::Ptr<VehicleSource>(source)) == enteredVehicles.end()) {
            return false; // out in the city
        }
    }
    // Both are checked, because the flag can outlast the list until the next slow pass, and the
    // list may be filled when the flag is not.
    if (garageOccupied || !occupants.empty()) {
        return false;
    }
    for (const engine::Ptr<VehicleSource>& handle : enteredVehicles) {
        VehicleSource* source = handle.get();
        engine::GameObject* parked = source != nullptr ? VehicleOf(*source) : nullptr;
        if (parked == nullptr || CarriesThePlayer(*parked)) {
            continue;
        }
        // Returned handles are collected first and erased after the loop, since erasing from the
        // vector during the loop would invalidate its iterators.
        if (PoolManager::Instance().ReturnToPool(parked)) {
            toRemove.push_back(handle);
        }
    }
    std::erase_if(enteredVehicles, toRemovePredicate);
    toRemove.clear();
    // With vehicles A and B inside and the player riding in B, A is pooled and erased, B remains,
    // and the answer is false.
    return enteredVehicles.empty();
}

void GarageSensor::SpawnNewVehicle(engine::GameObject* newVehiclePrefab) {
    // Remembered before any check, so a newer request replaces one still waiting.
    newVehicle = newVehiclePrefab;
    Game::GlobalComponent::ControlableObjectRespawner* spot = GarageRespawner.get();
    if (spot == nullptr || newVehiclePrefab == nullptr) {
        return;
    }
    if (CheckSpawnAvaible()) {
        // The last argument is true for a direct request and false for a retry from SlowUpdate, so
        // spawnRequest must be cleared only after this call.
        spot->SetNewObject(newVehiclePrefab, RespawnedObjectType::None, !spawnRequest);
        newVehicle = nullptr;
        spawnRequest = false;
        return;
    }
    // The spot gets the new template even though its present object stays, so it already names the
    // chosen vehicle while the swap waits.
    spot->ObjectPrefab = newVehiclePrefab;
    // An inactive sensor gets no fixed updates to retry in; OnEnable picks the request up from
    // newVehicle instead.
    if (isActiveAndEnabled()) {
        spawnRequest = true;
    }
}

} // namespace Game::Vehicle
