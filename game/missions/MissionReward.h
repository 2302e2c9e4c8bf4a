#pragma once

#include "engine/core/DataAsset.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Game::Mission {

// One reward of a mission, paid after the boss falls; the start window lists it.
class MissionReward : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    virtual void Award() = 0;

    std::shared_ptr<engine::Sprite> icon;
    engine::Color iconColor = engine::Color::white;
    std::string title;
};

} // namespace Game::Mission
