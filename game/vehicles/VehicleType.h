#pragma once

#include "engine/core/Reflection.h"

// The kinds of drivable vehicle. The control facade maps them to a control panel; the
// player writes them into its animator.
enum class VehicleType {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8,
    Aircraft = 9,
    Shark = 10,
    Ball = 11,
};

// Member names for editor data and JSON.
void Reflect(engine::TypeBuilder<VehicleType>& type);
