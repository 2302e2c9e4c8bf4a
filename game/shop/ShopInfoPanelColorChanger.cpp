/*
 * Rebuilds the colour toggles each time an item is shown and switches on the one that matches the
 * current colour from ColorManager. ShowInfo lets the base fill its texts, keeps the item,
 * announces the opening and calls GenerateUI, which clears the old toggles before it makes new
 * ones. OnDisable announces the closing, and SaveChanges leaves the storing to ColorManager.
 */
#include "game/shop/ShopInfoPanelColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/ColorManager.h"
#include "game/shop/EventAdministrator.h"
#include "game/shop/GameItemColorChanger.h"

namespace {

constexpr float DensityMax = 10.0f;
constexpr float DensityValue = 12.0f;

void DestroyChildren(engine::GameObject* parent) {
    if (parent == nullptr) {
        return;
    }
    engine::Transform* holder = parent->transform();
    for (int i = 0; i < holder->childCount(); ++i) {
        engine::Object::Destroy(holder->GetChild(i)->gameObject());
    }
}

engine::ui::Toggle* ToggleOf(const engine::Ptr<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
}

} // namespace

void ShopInfoPanelColorChanger::RegisterMethods(engine::MethodTable& table) {
    table.Add("SaveChanges", &ShopInfoPanelColorChanger::SaveChanges);
}

void ShopInfoPanelColorChanger::ShowInfo(GameItem* item) {
    ShopInfoPanel::ShowInfo(item);
    // Null for an item of another kind; GenerateUI then clears the old toggles and makes no new
    // ones.
    colorChanger = dynamic_cast<GameItemColorChanger*>(item);
    // ShowInfo can run again while the panel stays open, so the flag lets only the first call send
    // Open and the listeners get one Open for each Close.
    if (!opened) {
        opened = true;
        EventAdministrator::Notify(ItemsTypes::ColorChanger, PanelAction::Open);
    }
    GenerateUI();
    if (DensityX) {
        DensityX->SetMaxValue(DensityMax);
    }
}

void ShopInfoPanelColorChanger::OnDisable() {
    // A panel disabled before it has shown anything sends no Close, since no Open went out.
    if (opened) {
        opened = false;
        EventAdministrator::Notify(ItemsTypes::ColorChanger, PanelAction::Close);
    }
}

void ShopInfoPanelColorChanger::GenerateUI() {
    ClearColors();
    ClearDisigns();
    engine::GameObject* colours = ColorsContent.get();
    if (colorChanger && colours != nullptr && TogglePrefab) {
        auto* group = colours->GetComponent<engine::ui::ToggleGroup>();
        for (const engine::Color& colour : colorChanger->Colors) {
            engine::GameObject* made =
                engine::Instantiate(TogglePrefab.get(), colours->transform());
            if (engine::ui::Toggle* toggle = made->GetComponent<engine::ui::Toggle>()) {
                // The graphic's colour is the only record of which colour a toggle stands for:
                // SetCurentUIParameters reads it back from here to find the current one.
                if (toggle->graphic) {
                    toggle->graphic->SetColor(colour);
                }
                toggle->SetGroup(group);
            }
            // Listed even if the prefab has no Toggle; ToggleOf then gives null and the matching
            // skips the object.
            colorToggels.emplace_back(made);
        }
    }
    // Has to follow the loop, because it searches the toggles just made.
    SetCurentUIParameters();
    engine::Log::Info("Shop UI is generated");
}

void ShopInfoPanelColorChanger::ClearColors() {
    DestroyChildren(ColorsContent.get());
    // The entries point to the objects being destroyed, so the list is emptied with them.
    colorToggels.clear();
}

void ShopInfoPanelColorChanger::ClearDisigns() {
    DestroyChildren(DisiginsContent.get());
    designToggels.clear();
}

void ShopInfoPanelColorChanger::SetCurentUIParameters() {
    const TextureParameters current = ColorManager::GetCurentParmeters();
    for (const auto* toggles : {&colorToggels, &designToggels}) {
        for (const engine::Ptr<engine::GameObject>& object : *toggles) {
            engine::ui::Toggle* toggle = ToggleOf(object);
            // The colours must compare equal, so a current colour that the item does not offer
            // switches no toggle on.
            if (toggle != nullptr && toggle->graphic && toggle->graphic->color() == current.color) {
                toggle->SetIsOn(true);
            }
        }
    }
    for (engine::ui::Slider* density : {DensityX.get(), DensityY.get()}) {
        if (density != nullptr) {
            density->SetValue(DensityValue);
        }
    }
}

void ShopInfoPanelColorChanger::SaveChanges() {
    ColorManager::SaveTextureParameters();
}
