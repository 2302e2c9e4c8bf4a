/*
 * Registers one mode named Default with a field of view and two switches, reads the default config
 * path, then runs the base class's loading.
 */
#include "game/camera/LookAtConfig.h"

namespace Game::Character::Config {

void LookAtConfig::LoadDefault() {
    ParamMap modeDefault;
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddBool(modeDefault, "InterpolateTarget", true);
    AddBool(modeDefault, "Orthographic", false);
    SetModes({{"Default", std::move(modeDefault)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
