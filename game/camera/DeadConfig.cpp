/*
 * Builds the dead camera's defaults as one "Default" mode, each range given as value, minimum and
 * maximum. SetModes precedes Deserialize, so the defaults are in place before the configuration
 * path is processed.
 */
#include "game/camera/DeadConfig.h"

namespace Game::Character::Config {

void DeadConfig::LoadDefault() {
    ParamMap map;
    AddRange(map, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(map, "Distance", 2.0f, 0.0f, 10.0f);
    AddRange(map, "RotationSpeed", 0.5f, -10.0f, 10.0f);
    AddRange(map, "Angle", 50.0f, 0.0f, 80.0f);
    AddVector3(map, "TargetOffset", engine::Vector3::zero);
    AddBool(map, "Collision", true);
    AddBool(map, "Orthographic", false);
    SetModes({{"Default", std::move(map)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
