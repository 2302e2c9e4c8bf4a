#pragma once

#include "engine/math/Color.h"
#include "game/shop/GameItem.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

// The paint item: the colours it offers for the robot's material. Its preview shows the
// current player model's shop dummy.
class GameItemColorChanger : public GameItem {
public:
    void Start() override;

    std::vector<engine::Color> Colors;
    std::shared_ptr<engine::Material> SkinMaterial;
};
