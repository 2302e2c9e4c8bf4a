/*
 * Fills one mode named Default with values for OrbitCameraMode, ranges being given as value,
 * minimum, maximum, then reads the default config path and runs the base class's loading.
 */
#include "game/camera/OrbitConfig.h"

namespace Game::Character::Config {

void OrbitConfig::LoadDefault() {
    ParamMap modeDefault;
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeDefault, "ZoomSpeed", 2.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "PanSpeed", 1.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "RotationYMax", 90.0f, 0.0f, 90.0f);
    AddRange(modeDefault, "RotationYMin", -90.0f, -90.0f, 0.0f);
    AddBool(modeDefault, "DragLimits", false);
    // Holds the minimum and maximum of one axis, in that order, because OrbitCameraMode hands them
    // to std::clamp, which needs a lower bound no greater than the upper.
    AddVector2(modeDefault, "DragLimitX", engine::Vector2(-10.0f, 10.0f));
    AddVector2(modeDefault, "DragLimitY", engine::Vector2(-10.0f, 10.0f));
    AddVector2(modeDefault, "DragLimitZ", engine::Vector2(-10.0f, 10.0f));
    AddBool(modeDefault, "DisablePan", false);
    AddBool(modeDefault, "DisableZoom", false);
    AddBool(modeDefault, "DisableRotation", false);
    AddRange(modeDefault, "TargetInterpolation", 0.5f, 0.0f, 1.0f);
    AddBool(modeDefault, "Orthographic", false);
    SetModes({{"Default", std::move(modeDefault)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
