#pragma once

#include "engine/core/Reflection.h"

// The kinds of vehicle form a transforming robot has.
enum class TransformerType {
    AircraftSU37 = 0,
    Ball = 1,
    CrossCoupe = 2,
    FireCar = 3,
    FutureAircraft = 4,
    Helicopter = 5,
    Moto = 6,
    Muscule = 7,
    Tank = 8,
    Wagon = 9,
    X6 = 10,
};

void Reflect(engine::TypeBuilder<TransformerType>& type);
