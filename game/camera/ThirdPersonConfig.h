#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The third-person camera's numbers, one configuration mode per body state the player and
// its animation select ("Aim", "Sprint", "WallClimb", "Transformer", ...).
class ThirdPersonConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "ThirdPersonConfig"; }

    // The thirteen parameters of "Default", with the mode's differences and a distance limit
    // of distanceMax.
    [[nodiscard]] static ParamMap ModeTable(const std::string& mode, float distanceMax);
};

} // namespace Game::Character::Config
