/*
 * Moves a paint colour between the material, a map by model ID held here, and the loadout's copy
 * of that map. Init loads the map and paints the stored colour; SaveTextureParameters goes the
 * other way. The colour to restore belongs to the singleton, while material, model ID and map are
 * static. SetCurentMatirial has to come before Init for the stored colour to show, since
 * EquipTexture does nothing without a material.
 */
#include "game/shop/ColorManager.h"

#include "engine/render/Material.h"
#include "game/shop/EventAdministrator.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"

namespace {

constexpr const char* PaintProperty = "Color";

} // namespace

ColorManager::ColorManager() {
    EventAdministrator::AddWaiting(this, ItemsTypes::ColorChanger);
}

ColorManager& ColorManager::Instance() {
    static ColorManager instance;
    return instance;
}

void ColorManager::Init() {
    // Forces the singleton into being, so the paint panel's listener is registered even if nobody
    // has asked for the instance yet.
    static_cast<void>(Instance());
    const Game::Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    curentCharecterControlerID = loadout.CurentTransformerID;
    // The loadout holds what was saved, also after a new game cleared it.
    TextureParameterses = loadout.TextureParameterses;
    const auto stored = TextureParameterses->find(curentCharecterControlerID);
    if (stored != TextureParameterses->end()) {
        EquipTexture(stored->second);
    }
}

void ColorManager::EquipTexture(const TextureParameters& parameters) {
    if (curMaterial) {
        curMaterial->SetColor(PaintProperty, parameters.color);
    }
}

void ColorManager::SaveTextureParameters() {
    Game::Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    if (curMaterial) {
        if (!TextureParameterses) {
            TextureParameterses.emplace();
        }
        const TextureParameters chosen{curMaterial->GetColor(PaintProperty)};
        (*TextureParameterses)[curentCharecterControlerID] = chosen;
        // Moves the restore point to the saved colour; otherwise the panel's Close would paint the
        // old one back.
        Instance().initialParameters = chosen;
        loadout.TextureParameterses = *TextureParameterses;
    }
    // Reached without a material too: the loadout is then saved with its colours untouched.
    PlayerStoreProfile::SaveLoadout();
}

void ColorManager::ReternToInitial() {
    EquipTexture(initialParameters);
}

void ColorManager::Notify(ItemsTypes /*itemTipe*/, PanelAction action) {
    if (action == PanelAction::Close) {
        EquipTexture(initialParameters);
    } else if (action == PanelAction::Open) {
        SaveInitialParameters();
    }
}

TextureParameters ColorManager::GetCurentParmeters() {
    if (!TextureParameterses) {
        return {};
    }
    const auto stored = TextureParameterses->find(curentCharecterControlerID);
    return stored != TextureParameterses->end() ? stored->second : TextureParameters{};
}

void ColorManager::BuyPainting(int id) {
    if (!TextureParameterses) {
        TextureParameterses.emplace();
    }
    // An existing choice is kept, so calling this again for the same ID doesn't overwrite a saved
    // colour.
    if (TextureParameterses->contains(id)) {
        return;
    }
    // Without a material the entry is still made, holding the default parameters.
    TextureParameters current;
    if (curMaterial) {
        current.color = curMaterial->GetColor(PaintProperty);
    }
    (*TextureParameterses)[id] = current;
}

void ColorManager::SetCurentMatirial() {
    curMaterial = ItemHooks::Get().PaintMaterial();
}

void ColorManager::SaveInitialParameters() {
    initialParameters =
        curMaterial ? TextureParameters{curMaterial->GetColor(PaintProperty)} : TextureParameters{};
}
