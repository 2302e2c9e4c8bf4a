#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The orbit viewer's numbers.
class OrbitConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "OrbitConfig"; }
};

} // namespace Game::Character::Config
