#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The fly camera's numbers: "Default" and "Glide" follow a flier, "Aircraft" and "Shark"
// carry the switch that fixes the camera behind the craft.
class FlyConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "FlyConfig"; }
};

} // namespace Game::Character::Config
