#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The strategy camera's numbers.
class RTSConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "RTSConfig"; }
};

} // namespace Game::Character::Config
