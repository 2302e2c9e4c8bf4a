/*
 * Ties each control type to the text that stands for it in reflected data. The strings are
 * separate from the enumerators, so a new enumerator needs its own entry here, and changing a
 * string changes which stored text matches.
 */
#include "game/core/ControlsType.h"

void Reflect(engine::TypeBuilder<ControlsType>& type) {
    type.Name("ControlsType")
        .Value("None", ControlsType::None)
        .Value("Any", ControlsType::Any)
        .Value("Character", ControlsType::Character)
        .Value("OnFoot", ControlsType::OnFoot)
        .Value("OnFly", ControlsType::OnFly)
        .Value("Car", ControlsType::Car)
        .Value("Tank", ControlsType::Tank)
        .Value("Moto", ControlsType::Moto)
        .Value("Bike", ControlsType::Bike)
        .Value("Boat", ControlsType::Boat)
        .Value("Copter", ControlsType::Copter)
        .Value("Plane", ControlsType::Plane)
        .Value("Mech", ControlsType::Mech)
        .Value("Aircraft", ControlsType::Aircraft)
        .Value("Shark", ControlsType::Shark)
        .Value("Ball", ControlsType::Ball);
}
