/*
 * Builds the first-person defaults for a "Default" and a "Crouch" mode, then deserialises and
 * calls the base class. Both modes carry the same keys, so the camera finds its settings in
 * either.
 */
#include "game/camera/FPSConfig.h"

namespace Game::Character::Config {

void FPSConfig::LoadDefault() {
    ParamMap modeDefault;
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeDefault, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    // Pitch limits in degrees, positive being down: 80 bounds looking down and -80 looking up.
    AddRange(modeDefault, "RotationYMax", 80.0f, 0.0f, 80.0f);
    AddRange(modeDefault, "RotationYMin", -80.0f, -80.0f, 0.0f);
    AddVector3(modeDefault, "TargetOffset", engine::Vector3(0.0f, 0.0f, 0.0f));
    AddBool(modeDefault, "Orthographic", false);
    AddBool(modeDefault, "HideTarget", true);
    // Starts with the same values as Default, but as a separate map, so crouching can be tuned on
    // its own.
    ParamMap modeCrouch;
    AddRange(modeCrouch, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeCrouch, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(modeCrouch, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    AddRange(modeCrouch, "RotationYMax", 80.0f, 0.0f, 80.0f);
    AddRange(modeCrouch, "RotationYMin", -80.0f, -80.0f, 0.0f);
    AddVector3(modeCrouch, "TargetOffset", engine::Vector3(0.0f, 0.0f, 0.0f));
    AddBool(modeCrouch, "Orthographic", false);
    AddBool(modeCrouch, "HideTarget", true);
    SetModes({{"Default", std::move(modeDefault)}, {"Crouch", std::move(modeCrouch)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
