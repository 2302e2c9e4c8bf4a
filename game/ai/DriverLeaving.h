#pragma once

#include "game/vehicles/DummyDriver.h"

// How a seated NPC driver leaves its vehicle as a live NPC of the city: the hit box's
// health, the NPC taken from the driver's template in the seated body's place, its brain,
// alarm and pedestrian slot, the thrown ragdoll, the animated get-out routine beside the
// vehicle, and the crime or attack reported when the player did it.
class DriverLeaving : public DummyDriver::Behaviour {
public:
    using HitEntity = DummyDriver::HitEntity;

    // The NPC's water line lies this far below the water height it was thrown into.
    static constexpr float WaterLineDepth = 1.6f;

    static void Install();

    void InitDriverStatus(DummyDriver& self, DrivableVehicle& vehicle) override;
    void DropRagdoll(DummyDriver& self, HitEntity* disturber, const engine::Vector3& direction,
                     bool canWakeUp, bool isOnWater, float waterHight) override;
    void InitOutOfVehicle(DummyDriver& self, bool force, HitEntity* disturber,
                          bool isReplaceOnRagdoll) override;
    void DropPassengersOfDead(DummyDriver& self) override;
};
