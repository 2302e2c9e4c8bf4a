/*
 * Builds the free camera's defaults as one "Default" mode, then deserialises from the default path
 * and finishes with the base class. The map is moved into SetModes, so additions belong before
 * that call.
 */
#include "game/camera/DebugConfig.h"

namespace Game::Character::Config {

void DebugConfig::LoadDefault() {
    ParamMap modeDefault;
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddBool(modeDefault, "Orthographic", false);
    AddRange(modeDefault, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "MoveSpeed", 0.5f, 0.0f, 1.0f);
    SetModes({{"Default", std::move(modeDefault)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
