/*
 * Hurts the driver by DrowningDamage per second while the helicopter is deep in water and its
 * sensor confirms it, then runs the normal helicopter step; without a driver nothing is hurt.
 */
#include "game/vehicles/DrivableHelicopterForTransformer.h"

#include "engine/time/Time.h"
#include "game/vehicles/VehicleGameplay.h"

namespace Game::Vehicle {

void DrivableHelicopterForTransformer::FixedUpdate() {
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr && CurrentDriver.Target() != nullptr && DeepInWater &&
        gameplay->SensorInWater(*this)) {
        gameplay->WaterHurtsDriver(*this, DrowningDamage * engine::Time::deltaTime());
    }
    DrivableHelicopter::FixedUpdate();
}

} // namespace Game::Vehicle
