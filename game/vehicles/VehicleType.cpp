/*
 * Ties each listed vehicle kind to a text name for reflection. The texts are separate strings, so
 * renaming an enumerator leaves its text as it was, and a new kind needs its own line.
 */
#include "game/vehicles/VehicleType.h"

void Reflect(engine::TypeBuilder<VehicleType>& type) {
    type.Name("VehicleType")
        .Value("None", VehicleType::None)
        .Value("Car", VehicleType::Car)
        .Value("Any", VehicleType::Any)
        .Value("Motorbike", VehicleType::Motorbike)
        .Value("Bicycle", VehicleType::Bicycle)
        .Value("Tank", VehicleType::Tank)
        .Value("Copter", VehicleType::Copter)
        .Value("Boat", VehicleType::Boat)
        .Value("Plane", VehicleType::Plane)
        .Value("Mech", VehicleType::Mech)
        .Value("Aircraft", VehicleType::Aircraft)
        .Value("Shark", VehicleType::Shark)
        .Value("Ball", VehicleType::Ball);
}
