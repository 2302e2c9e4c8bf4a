/*
 * Looks up the box and the owning vehicle on first use and keeps them; a failed lookup is repeated
 * on the next call.
 */
#include "game/vehicles/VehicleSource.h"

#include "engine/physics/BoxCollider.h"
#include "game/vehicles/DrivableVehicle.h"

engine::BoxCollider* VehicleSource::SourceCollider() {
    if (!sourceCollider) {
        sourceCollider = GetComponent<engine::BoxCollider>();
    }
    return sourceCollider.get();
}

DrivableVehicle* VehicleSource::RootVehicle() {
    if (!owner) {
        owner = GetComponentInParent<DrivableVehicle>();
    }
    return owner.get();
}

void VehicleSource::SetRootVehicle(DrivableVehicle* vehicle) {
    // Setting null makes RootVehicle search the parents again.
    owner = vehicle;
}
