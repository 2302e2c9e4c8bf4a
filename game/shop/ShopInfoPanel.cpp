/*
 * Fills the panel's texts from an item and colours its two requirements by comparing them with the
 * player's levels, which come from the item hooks. Text fields that are not set are skipped, and a
 * null item leaves the previous content in place.
 */
#include "game/shop/ShopInfoPanel.h"

#include "engine/ui/Text.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ShopInfoPanelManager.h"

#include <string>

namespace {

// The requirement's number, red while the player is below it.
void Requirement(engine::ui::Text* text, int required, int reached) {
    if (text == nullptr) {
        return;
    }
    text->SetText(std::to_string(required));
    const ShopInfoPanelManager* panels = ShopInfoPanelManager::Instance();
    // Reaching the number exactly is enough: for a required 5, a reached 5 counts as satisfied and
    // 4 does not.
    if (reached < required) {
        text->SetColor(panels != nullptr ? panels->ReqNotSatisfiedColor : engine::Color::red);
    } else {
        text->SetColor(panels != nullptr ? panels->ReqSatisfiedColor : engine::Color::white);
    }
}

} // namespace

void ShopInfoPanel::ShowInfo(GameItem* item) {
    if (item == nullptr) {
        return;
    }
    if (ItemName) {
        ItemName->SetText(item->ShopVariables.Name);
    }
    if (Description) {
        Description->SetText(item->ShopVariables.Description);
    }
    const ItemHooks& hooks = ItemHooks::Get();
    Requirement(LvlRequirement.get(), item->ShopVariables.playerLvl, hooks.PlayerLevel());
    Requirement(VipRequirement.get(), item->ShopVariables.VipLvl, hooks.VipLevel());
}
