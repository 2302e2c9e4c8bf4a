#pragma once

#include "game/shop/GameItemSkin.h"

#include <memory>
#include <vector>

class GameItemAccessory;

namespace engine {
class Material;
class Mesh;
} // namespace engine

// A garment: the mesh and materials its first slot's renderer shows (its other slots'
// renderers are hidden), and the accessories that go on and off with it.
class GameItemClothes : public GameItemSkin {
public:
    std::vector<std::shared_ptr<engine::Material>> SkinMaterials;
    std::shared_ptr<engine::Mesh> SkinMesh;
    std::vector<engine::Ptr<GameItemAccessory>> RelatedAccesories;
    // A default garment that is hidden while the loadout leaves its slots empty.
    bool HideByDefault = false;
};
