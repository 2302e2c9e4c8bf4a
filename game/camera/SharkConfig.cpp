/*
 * Produces the shark camera's two tables from one function, then reads the file at the default
 * path and runs the base class's loading. Both tables have the same keys, and a flag picks the
 * starting values and ranges that differ. SharkCameraMode selects "Shark" when it is activated.
 */
#include "game/camera/SharkConfig.h"

namespace Game::Character::Config {

namespace {

// Keys added outside the branches reach both modes; one added inside a branch needs its twin in
// the other, or a lookup would depend on the active mode.
Config::ParamMap SharkTable(bool shark) {
    Config::ParamMap map;
    Config::AddRange(map, "FOV", 60.0f, 20.0f, 100.0f);
    if (shark) {
        Config::AddRange(map, "Distance", 5.0f, 2.0f, 15.0f);
    } else {
        Config::AddRange(map, "Distance", 2.0f, 0.0f, 10.0f);
    }
    Config::AddRange(map, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    Config::AddRange(map, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    if (shark) {
        Config::AddRange(map, "RotationYMax", 20.0f, 0.0f, 50.0f);
        // Both ends of this range are 0, which pins the lower limit there.
        Config::AddRange(map, "RotationYMin", 0.0f, 0.0f, 0.0f);
        // One unit behind the target. Together with the distance of 5 this makes a pull back of 6.
        Config::AddVector3(map, "TargetOffset", engine::Vector3(0.0f, 0.0f, -1.0f));
    } else {
        Config::AddRange(map, "RotationYMax", 80.0f, 0.0f, 80.0f);
        Config::AddRange(map, "RotationYMin", -80.0f, -80.0f, 0.0f);
        // Five units up and fifteen behind, a length of about 15.8; with the distance of 2 the
        // pull back comes to about 17.8.
        Config::AddVector3(map, "TargetOffset", engine::Vector3(0.0f, 5.0f, -15.0f));
    }
    Config::AddRange(map, "FollowCoef", 1.0f, 0.0f, 10.0f);
    // The start is 0 for both, but "Shark" may be raised to 3 and "Default" to 1.
    Config::AddRange(map, "Spring", 0.0f, 0.0f, shark ? 3.0f : 1.0f);
    Config::AddRange(map, "AutoYRotation", 0.0f, 0.0f, 1.0f);
    Config::AddVector2(map, "DeadZone", engine::Vector2(0.0f, 0.0f));
    Config::AddRange(map, "WhenRotateSpeed", shark ? 100.0f : 20.0f, 0.0f, 300.0f);
    Config::AddRange(map, "SpeedRollback", 0.03f, 0.001f, 1.0f);
    Config::AddRange(map, "AutoResetTimeout", 1.0f, 0.0f, 360.0f);
    Config::AddRange(map, "AutoTurnMinSpeed", 5.0f, 0.1f, 720.0f);
    Config::AddRange(map, "AutoTurnMaxSpeed", 180.0f, 1.0f, 720.0f);
    Config::AddRange(map, "AutoTurnAcceleration", 1.1f, 1.0f, 10.0f);
    Config::AddBool(map, "AutoReset", true);
    Config::AddBool(map, "Orthographic", false);
    // "Default" keeps its look point 10 m below the shark, under its own range's floor: the
    // first activation blends up from there.
    if (shark) {
        Config::AddRange(map, "OffsetCameraFollow", 4.0f, 0.0f, 10.0f);
    } else {
        Config::AddRange(map, "OffsetCameraFollow", -10.0f, 4.0f, 10.0f);
    }
    Config::AddRange(map, "SphereCastRadius", 0.5f, 0.0f, 5.0f);
    return map;
}

} // namespace

void SharkConfig::LoadDefault() {
    // The tables are in place before the file is read.
    SetModes({{"Default", SharkTable(false)}, {"Shark", SharkTable(true)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
