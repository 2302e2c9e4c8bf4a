/*
 * Builds the built-in parameters for the vehicle cameras, one table per vehicle kind. LoadDefault
 * installs these tables first, then reads the default configuration path, and finishes with the
 * base class's own loading step. The tables start out identical.
 */
#include "game/camera/CarConfig.h"

namespace Game::Character::Config {

Config::ParamMap CarConfig::VehicleTable(bool withDefaultYRotation) {
    ParamMap map;
    AddRange(map, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(map, "Distance", 2.0f, 0.0f, 10.0f);
    AddRange(map, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(map, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    AddRange(map, "RotationYMax", 80.0f, 0.0f, 80.0f);
    AddRange(map, "RotationYMin", -80.0f, -80.0f, 0.0f);
    AddVector3(map, "TargetOffset", engine::Vector3::zero);
    AddRange(map, "FollowCoef", 1.0f, 0.0f, 10.0f);
    AddRange(map, "Spring", 0.0f, 0.0f, 1.0f);
    // With false the key is left out of the table altogether, which differs from holding it at
    // zero. LoadDefault passes true for its modes.
    if (withDefaultYRotation) {
        AddRange(map, "DefaultYRotation", 0.0f, -80.0f, 80.0f);
    }
    AddRange(map, "AutoYRotation", 0.0f, 0.0f, 1.0f);
    AddVector2(map, "DeadZone", engine::Vector2(0.0f, 0.0f));
    AddRange(map, "WhenRotateSpeed", 20.0f, 0.0f, 300.0f);
    AddRange(map, "SpeedRollback", 0.03f, 0.001f, 1.0f);
    AddRange(map, "AutoResetTimeout", 1.0f, 0.0f, 360.0f);
    AddRange(map, "AutoTurnMinSpeed", 5.0f, 0.1f, 720.0f);
    AddRange(map, "AutoTurnMaxSpeed", 180.0f, 1.0f, 720.0f);
    AddRange(map, "AutoTurnAcceleration", 1.1f, 1.0f, 10.0f);
    AddBool(map, "AutoReset", true);
    AddBool(map, "Orthographic", false);
    return map;
}

void CarConfig::LoadDefault() {
    std::vector<std::pair<std::string, ParamMap>> modes;
    for (const char* mode : {"Default", "Bike", "Tank", "Helicopter", "Truck"}) {
        // Each mode gets a freshly built table, so no two entries share one map.
        modes.emplace_back(mode, VehicleTable(true));
    }
    SetModes(std::move(modes));
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
