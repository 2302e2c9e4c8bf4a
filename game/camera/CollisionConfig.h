#pragma once

#include "game/camera/Config.h"

namespace Game::Character::Config {

// The camera collision's numbers: four configuration modes ("Default", "Transformer",
// "Shark", "TransformerBIG") chosen by the player's body.
class CollisionConfig : public Config {
public:
    void LoadDefault() override;
    [[nodiscard]] std::string ClassName() const override { return "CollisionConfig"; }
};

} // namespace Game::Character::Config
