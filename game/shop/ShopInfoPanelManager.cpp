/*
 * Swaps one information panel for another as the selection changes and keeps the lock overlay in
 * step with it. ShowItemInfo picks the panel, Show makes it the current one, and
 * ShowBlockedItemPanel then compares the item's VIP and player levels with those ItemHooks
 * reports. The VIP entry found there stays stored until JumpToVIP uses it. Init has to come first,
 * since it hides the listed panels and puts the default one in front.
 */
#include "game/shop/ShopInfoPanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopInfoPanel.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"

#include <string>

ShopInfoPanelManager* ShopInfoPanelManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<ShopInfoPanelManager>(true);
    }
    return instance.get();
}

void ShopInfoPanelManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("JumpToVIP", &ShopInfoPanelManager::JumpToVIP);
}

void ShopInfoPanelManager::OnDestroy() {
    // Another manager may already have taken over the static pointer, so only the one it still
    // names clears it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ShopInfoPanelManager::Init() {
    if (inited) {
        return;
    }
    instance = this;
    // The default panel may also be in this list, so the hiding comes before Show.
    for (const auto& panel : InfoPanelsPrefabs) {
        if (panel) {
            panel->gameObject()->SetActive(false);
        }
    }
    Show(DefaultInfoPanelPrefab.get());
    inited = true;
}

void ShopInfoPanelManager::Show(ShopInfoPanel* panel) {
    // The old object is hidden only when the new panel sits on another one, so it is not switched
    // off and on again. A null panel hides it and leaves no current panel.
    if (currPanelGO && (panel == nullptr || currPanelGO.get() != panel->gameObject())) {
        currPanelGO->SetActive(false);
    }
    currInfoPanel = panel;
    currPanelGO = panel != nullptr ? panel->gameObject() : nullptr;
    if (currPanelGO) {
        currPanelGO->SetActive(true);
    }
}

void ShopInfoPanelManager::ShowItemInfo(GameItem* item, bool isAvailable) {
    if (item == nullptr) {
        return;
    }
    // Chosen per item, not per kind: an OffCD power-up next to timed ones has the default panel.
    ShopInfoPanel* chosen = DefaultInfoPanelPrefab.get();
    if (!ItemHooks::Get().IsOffCDPowerUp(*item)) {
        for (const auto& panel : InfoPanelsPrefabs) {
            if (panel && panel->Type == item->Type) {
                chosen = panel.get();
                break;
            }
        }
    }
    // With neither a match nor a default panel, chosen is null: Show hides the old panel, ShowInfo
    // is skipped and the lock check still runs.
    if (!currInfoPanel || currInfoPanel.get() != chosen) {
        Show(chosen);
    }
    if (currInfoPanel) {
        currInfoPanel->ShowInfo(item);
    }
    ShowBlockedItemPanel(item, isAvailable);
}

void ShopInfoPanelManager::ShowBlockedItemPanel(GameItem* item, bool isAvailable) {
    if (item == nullptr) {
        return;
    }
    if (isAvailable) {
        if (BlockedItemPanel) {
            BlockedItemPanel->SetActive(false);
        }
        return;
    }
    const ItemHooks& hooks = ItemHooks::Get();
    const ShopVariables& shop = item->ShopVariables;
    // Reaching the asked level is enough: VIP 2 asked is open at VIP 2 and locked at VIP 1.
    const bool vipLocked = shop.VipLvl > hooks.VipLevel();
    // Cleared first, so an item locked only by player level leaves JumpToVIP nothing to open.
    currentItemCategory = nullptr;
    currentShopItem = nullptr;
    if (vipLocked) {
        ShopCategory* category = nullptr;
        ShopItem* entry = nullptr;
        if (const ShopManager* manager = ShopManager::Instance()) {
            manager->GetShopItemByType<GameItemBonus>(
                ItemsTypes::Bonus, {BonusTypes::VIP, shop.VipLvl}, category, entry);
        }
        currentItemCategory = category;
        currentShopItem = entry;
    }
    if (VIPImage) {
        if (vipLocked && currentShopItem && currentShopItem->Icon) {
            VIPImage->SetSprite(currentShopItem->Icon->sprite());
        }
        VIPImage->gameObject()->SetActive(vipLocked);
    }
    if (LvlText) {
        LvlText->SetText(std::to_string(shop.playerLvl));
    }
    if (BlockedItemPanel) {
        BlockedItemPanel->SetActive(vipLocked || shop.playerLvl > hooks.PlayerLevel());
    }
}

void ShopInfoPanelManager::JumpToVIP() {
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || !currentItemCategory) {
        return;
    }
    // Changing the category shows its first entry's panel, which forgets the VIP entry.
    ShopItem* entry = currentShopItem.get();
    shop->ChangeCategory(currentItemCategory.get());
    shop->SelectItem(entry);
}
