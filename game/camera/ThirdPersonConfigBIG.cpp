/*
 * Fills its modes from ThirdPersonConfig::ModeTable, so a default changed there reaches both
 * configs. Only the mode list and the upper limit of Distance are chosen here; "TransformerBig"
 * gets its ±50 pitch limits from that table.
 */
#include "game/camera/ThirdPersonConfigBIG.h"

#include "game/camera/ThirdPersonConfig.h"

namespace Game::Character::Config {

void ThirdPersonConfigBIG::LoadDefault() {
    std::vector<std::pair<std::string, ParamMap>> modes;
    for (const char* mode : {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim",
                             "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint",
                             "SuperFlyNearWalls", "TransformerBig", "Transformer"}) {
        modes.emplace_back(mode, ThirdPersonConfig::ModeTable(mode, 50.0f));
    }
    SetModes(std::move(modes));
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
