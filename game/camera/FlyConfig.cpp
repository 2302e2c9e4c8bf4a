/*
 * Builds the parameter tables of the four fly modes from one shared vehicle table, installs them
 * with SetModes, and only then runs Deserialize on the default path and the base LoadDefault.
 */
#include "game/camera/FlyConfig.h"

#include "game/camera/CarConfig.h"

namespace Game::Character::Config {

void FlyConfig::LoadDefault() {
    ParamMap aircraft = CarConfig::VehicleTable(false);
    AddBool(aircraft, "FixingCameraInBack", false);
    ParamMap shark = CarConfig::VehicleTable(false);
    AddBool(shark, "FixingCameraInBack", false);
    // "Shark" stands further back and follows the motion only above 100 km/h.
    ParamMap scratch;
    // The arguments after the key are value, minimum and maximum.
    AddRange(scratch, "Distance", 5.0f, 0.0f, 10.0f);
    AddRange(scratch, "WhenRotateSpeed", 100.0f, 0.0f, 300.0f);
    // Find can be dereferenced here because both keys were added to scratch just above.
    for (const char* key : {"Distance", "WhenRotateSpeed"}) {
        shark.Set(key, *scratch.Find(key));
    }
    std::vector<std::pair<std::string, ParamMap>> modes;
    modes.emplace_back("Default", CarConfig::VehicleTable(false));
    modes.emplace_back("Glide", CarConfig::VehicleTable(false));
    modes.emplace_back("Aircraft", std::move(aircraft));
    modes.emplace_back("Shark", std::move(shark));
    SetModes(std::move(modes));
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
