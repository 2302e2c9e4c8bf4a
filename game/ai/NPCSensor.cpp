/*
 * Feeds a combat brain's target list from trigger contacts. A collider that enters is traced up
 * its parents to a hit entity and to a vehicle, and either one can become a target; a collider
 * that leaves has its hit entity taken off again.
 */
#include "game/ai/NPCSensor.h"

#include "engine/physics/Collider.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/HitEntity.h"
#include "game/characters/VehicleStatus.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/vehicles/DrivableVehicle.h"

using Game::Character::CharacterController::HitEntity;

void NPCSensor::OnTriggerEnter(engine::Collider* other) {
    SmartHumanoidController* brain = SmartNpcController.get();
    if (brain == nullptr || !brain->IsInited() || other == nullptr) {
        return;
    }
    if (auto* entity = other->GetComponentInParent<HitEntity>()) {
        brain->AddTarget(entity, false);
    }
    auto* vehicle = other->GetComponentInParent<DrivableVehicle>();
    if (vehicle == nullptr) {
        return;
    }
    // Driver or vehicle, not both: the vehicle's own status stands in for a driver who cannot be
    // hurt.
    if (vehicle->CurrentDriver) {
        if (vehicle->DriverIsVulnerable()) {
            brain->AddTarget(vehicle->CurrentDriver.get(), true);
        } else {
            brain->AddTarget(vehicle->GetVehicleStatus(), false);
        }
    }
    // Runs with or without a driver, so a parked vehicle can be a target too.
    if (brain->VehiclesAsTargets) {
        brain->AddTarget(vehicle->GetVehicleStatus(), true);
    }
}

void NPCSensor::OnTriggerExit(engine::Collider* other) {
    SmartHumanoidController* brain = SmartNpcController.get();
    if (brain == nullptr || other == nullptr) {
        return;
    }
    if (auto* entity = other->GetComponentInParent<HitEntity>()) {
        brain->RemoveTarget(entity, true);
    }
}
