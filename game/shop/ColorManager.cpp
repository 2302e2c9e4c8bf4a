#include "game/shop/ColorManager.h"

#include "engine/render/Material.h"

ColorManager& ColorManager::Instance() {
    static ColorManager instance;
    return instance;
}

void ColorManager::EquipTexture(const TextureParameters& parameters) {
    if (curMaterial) {
        curMaterial->SetColor("Color", parameters.color);
    }
}
