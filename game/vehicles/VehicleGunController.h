#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::Character::CharacterController {
class Player;
}

class DrivableVehicle;

// The pooled guns a vehicle root takes when someone drives it and gives back when the driver
// leaves or the vehicle goes back to its pool. The kinds (turret, minigun and rockets) live
// with the driving behaviour above.
class VehicleGunController : public engine::Component {
public:
    using Player = Game::Character::CharacterController::Player;

    // Mounts the guns for that driver.
    virtual void Init(DrivableVehicle& vehicle, Player* driver) = 0;
    // Unmounts them; called just before the controller goes back to its pool.
    virtual void DeInit() = 0;

    // A copy of the template from the pool, placed under the vehicle at its origin, DeInit
    // hooked to its return, then Init. None without a template or a pool copy.
    static VehicleGunController* Take(VehicleGunController* prefab, DrivableVehicle& vehicle,
                                      Player* driver);
    // The held controller back in its pool (running its DeInit), and the handle cleared.
    static void Return(engine::Ptr<VehicleGunController>& held);
};
