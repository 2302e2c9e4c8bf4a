#pragma once

#include "game/vehicles/DrivableVehicle.h"

// The shark: a swimming vehicle that never drowns. Its own step only keeps the sector check
// (so a shark left outside the active sectors still goes back to its pool) and the beach
// test; the controller does the rest.
class DrivableShark : public DrivableVehicle {
public:
    void FixedUpdate() override;

    [[nodiscard]] VehicleType GetVehicleType() const override { return VehicleType::Shark; }
    // Not on the ground while in water; otherwise a ray from the centre of the detection box
    // straight down, half the box's length long, hits GroundLayerMask.
    void CheckLocationOnGround() override;

    float RigidbodyMaxDrag = 2.0f;
    int GroundLayerMask = ~(1 << 2);
};
