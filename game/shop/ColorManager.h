#pragma once

#include "engine/math/Color.h"

#include <memory>

namespace engine {
class Material;
}

// A paint colour of the player's robot.
struct TextureParameters {
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
};

// Applies paint colours to the robot's paint material. For now the colour itself; the
// per-model choices and their saving come with the colour-changer items.
class ColorManager {
public:
    [[nodiscard]] static ColorManager& Instance();

    // Sets "Color" of the paint material; nothing while none is set.
    static void EquipTexture(const TextureParameters& parameters);

    // The material that receives the colour.
    static inline std::shared_ptr<engine::Material> curMaterial;
};
