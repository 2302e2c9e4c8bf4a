#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The big bodies' third-person numbers: distances up to 50 m and the mode "TransformerBig".
class ThirdPersonConfigBIG : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "ThirdPersonConfigBIG"; }
};

} // namespace Game::Character::Config
