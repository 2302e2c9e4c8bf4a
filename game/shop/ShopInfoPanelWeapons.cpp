/*
 * Turns the weapon details filled in by ItemHooks into slider values, texts and an ammunition
 * link. ShowInfo runs the base panel first, then looks up the shop entry that sells the weapon's
 * ammunition and stores it with its category. JumpToAmmoBuying later uses that stored pair, so it
 * does nothing until ShowInfo has found a category.
 */
#include "game/shop/ShopInfoPanelWeapons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <cmath>
#include <string>

void ShopInfoPanelWeapons::RegisterMethods(engine::MethodTable& table) {
    table.Add("JumpToAmmoBuying", &ShopInfoPanelWeapons::JumpToAmmoBuying);
}

void ShopInfoPanelWeapons::ShowInfo(GameItem* item) {
    ShopInfoPanel::ShowInfo(item);
    auto* weapon = dynamic_cast<GameItemWeapon*>(item);
    if (weapon == nullptr) {
        engine::Log::Warning("Пытался показать инфо оружия для неизвестного типа предмета.");
        return;
    }
    ItemHooks::WeaponInfo info;
    ItemHooks::Get().WeaponDetails(*weapon, info);
    if (DamageSlider) {
        DamageSlider->SetMinValue(0.0f);
        DamageSlider->SetMaxValue(GameItemWeapon::maxDamage);
        DamageSlider->SetValueWithoutNotify(std::min(info.Damage, GameItemWeapon::maxDamage));
    }
    // Speed is the inverse of delay, so the smallest delay sets the scale: with a minimum of 0.25
    // the bar ends at 4, and a delay of 0.5 fills it to 2. The check keeps a zero minimum out of
    // the division.
    if (AttackSpeedSlider && GameItemWeapon::minAttackDelay > 0.0f) {
        AttackSpeedSlider->SetMinValue(0.0f);
        AttackSpeedSlider->SetMaxValue(1.0f / GameItemWeapon::minAttackDelay);
        AttackSpeedSlider->SetValueWithoutNotify(info.AttackDelay > 0.0f ? 1.0f / info.AttackDelay
                                                                         : 0.0f);
    }
    if (DefenceIgnorenceText) {
        // A fraction of 0.25 becomes 25 and is printed as an integer; 0.125 becomes 12.5, half
        // away from 13, and keeps its decimals. The tolerance absorbs float error in the product.
        const float percent = info.DefenceIgnorence * 100.0f;
        const float whole = std::round(percent);
        DefenceIgnorenceText->SetText("无视防御：" +
                                      (std::abs(percent - whole) < 0.001f
                                           ? std::to_string(static_cast<int>(whole))
                                           : std::to_string(percent)) +
                                      "%");
    }
    if (DamageTypeText) {
        DamageTypeText->SetText("伤害类型：" + info.DamageType);
    }
    // Cleared before the early return, so a weapon without ammunition does not keep the previous
    // weapon's link.
    ammoCategory = nullptr;
    ammoShopItem = nullptr;
    const bool fires = info.AmmoType != AmmoTypes::None;
    if (AmmoTypeContainer) {
        AmmoTypeContainer->SetActive(fires);
    }
    if (!fires) {
        return;
    }
    if (AmmoTypeText) {
        AmmoTypeText->SetText(std::string(engine::EnumName(info.AmmoType)));
    }
    ShopCategory* category = nullptr;
    ShopItem* entry = nullptr;
    const ShopManager* shop = ShopManager::Instance();
    const GameItemAmmo* ammo =
        shop != nullptr ? shop->GetShopItemByType<GameItemAmmo>(ItemsTypes::PatronContainer,
                                                                {info.AmmoType}, category, entry)
                        : nullptr;
    ammoCategory = category;
    ammoShopItem = entry;
    if (AmmoTypeImage) {
        AmmoTypeImage->SetSprite(ammo != nullptr ? ammo->ShopVariables.ItemIcon : nullptr);
    }
}

void ShopInfoPanelWeapons::JumpToAmmoBuying() {
    ShopManager* shop = ShopManager::Instance();
    if (shop == nullptr || !ammoCategory) {
        return;
    }
    // Read before ChangeCategory, whose selection of the first entry can run ShowInfo again and
    // replace ammoShopItem.
    ShopItem* entry = ammoShopItem.get();
    shop->ChangeCategory(ammoCategory.get());
    shop->SelectItem(entry);
}
