#pragma once

#include "engine/core/Reflection.h"

// The kinds of vehicle form a transforming robot has. The statistics pie lists them in this
// order and breaks ties by it; saved counters go by member name.
enum class TransformerType {
    CrossCoupe = 0,
    FireCar = 1,
    Ball = 2,
    Muscule = 3,
    Moto = 4,
    FutureAircraft = 5,
    AircraftSU37 = 6,
    Helicopter = 7,
    Tank = 8,
    Wagon = 9,
    X6 = 10,
};

void Reflect(engine::TypeBuilder<TransformerType>& type);
