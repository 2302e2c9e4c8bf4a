/*
 * Passes the repair to the status component found under the last vehicle. With Max 400 and the
 * default share, Repair gets 200; if the manager, vehicle or status is missing, nothing happens.
 */
#include "game/scene/RepairAds.h"

#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/vehicles/DrivableVehicle.h"

void RepairAds::HelpAccepted() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const DrivableVehicle* vehicle =
        interactions != nullptr ? interactions->LastDrivableVehicle.get() : nullptr;
    auto* status =
        vehicle != nullptr ? vehicle->GetComponentInChildren<VehicleStatus>(true) : nullptr;
    if (status != nullptr) {
        status->Repair(RepairProcent * status->Health->Max);
    }
}
