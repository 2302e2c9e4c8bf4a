/*
 * Builds a "Default" mode holding just the Orthographic flag, then deserialises and calls the base
 * class.
 */
#include "game/camera/EmptyConfig.h"

namespace Game::Character::Config {

void EmptyConfig::LoadDefault() {
    ParamMap modeDefault;
    AddBool(modeDefault, "Orthographic", false);
    SetModes({{"Default", std::move(modeDefault)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
