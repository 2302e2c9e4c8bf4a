/*
 * Gives each vehicle model a fixed number and declares the hook that describes the enum to
 * reflection. The values are written out, so reordering the lines changes none of them: Ball stays
 * 38 wherever it stands.
 */
#pragma once

#include "engine/core/Reflection.h"

// The vehicle models; a model's member name is what the message log shows on entry.
enum class VehicleList {
    // The default of VehicleSpecific::Name, for a piece with no model set.
    None = 0,
    Tank = 1,
    Pregunta = 2,
    Alpine = 3,
    SteelSnake = 4,
    ZBird = 5,
    Arancione = 6,
    SkyRay = 7,
    Cervo = 8,
    Bike = 9,
    MamasCar = 10,
    Jeep = 11,
    Van = 12,
    Universal = 13,
    Ambulance = 14,
    Police = 15,
    Helicopter = 16,
    MotoCrosser = 17,
    ShadowFighter = 18,
    RateSpacer = 19,
    Avalanche = 20,
    Longcarr = 21,
    Hammster = 22,
    Taxi = 23,
    Bigfoot = 24,
    Spider = 25,
    Steam = 26,
    Skull = 27,
    NimbusOver9K = 28,
    HoneyBadger = 29,
    Plane = 30,
    Jet = 31,
    Shark = 32,
    CrossCoupe = 33,
    Firetruck = 34,
    Musclecar = 35,
    Motorcycle = 36,
    Pickup = 37,
    Ball = 38,
};

void Reflect(engine::TypeBuilder<VehicleList>& type);
