/*
 * Turns the VIP level into a badge by finding the matching bonus in the shop and handing its icon
 * to the image.
 */
#include "game/hud/PlayerVipLevelDisplay.h"

#include "engine/ui/Image.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/ShopManager.h"

void PlayerVipLevelDisplay::Display() {
    if (InfoValue <= 0 || !ImageLink) {
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    const GameItem* bonus =
        shop != nullptr ? shop->GetShopItemByType(ItemsTypes::Bonus, {BonusTypes::VIP, InfoValue})
                        : nullptr;
    // Without a shop or a bonus for this level, the previous sprite stays.
    if (bonus != nullptr) {
        ImageLink->SetSprite(bonus->ShopVariables.ItemIcon);
    }
}
