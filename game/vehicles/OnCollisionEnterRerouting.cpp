/*
 * Forwards a collision to the vehicle in Reciever and drops it when no vehicle is set.
 */
#include "game/vehicles/OnCollisionEnterRerouting.h"

#include "game/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

void OnCollisionEnterRerouting::OnCollisionEnter(const engine::Collision& collision) {
    if (DrivableVehicle* vehicle = Reciever.get()) {
        vehicle->OnCollisionEnter(collision);
    }
}

} // namespace Game::Vehicle
