#pragma once

#include "engine/core/Reflection.h"

// The key under which a control panel registers.
enum class ControlsType {
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Plane = 11,
    Mech = 12,
    Aircraft = 13,
    Shark = 14,
    Ball = 15,
};

// Member names for editor data and JSON.
void Reflect(engine::TypeBuilder<ControlsType>& type);
