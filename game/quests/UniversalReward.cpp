/*
 * Pays out a reward and builds the texts that describe it. GiveReward goes through money or gems,
 * experience, the item and the relation changes in turn, skipping what is absent. Payments and
 * relation changes go through QwestHooks, items through the shop or the ammunition stock. One
 * helper words the amounts, so the log and outside callers of the text methods get the same form.
 */
#include "game/quests/UniversalReward.h"

#include "game/quests/QwestHooks.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/Weapon.h"

#include <cstdio>

namespace Game::GlobalComponent::Qwest {

namespace {

using Payout = QwestHooks::Payout;

// The amount, and " + " with its VIP bonus as a decimal number when the player has a VIP
// level.
std::string AmountText(int amount, Payout payout) {
    std::string text = std::to_string(amount);
    const QwestHooks& hooks = QwestHooks::Get();
    if (hooks.VipLevel() > 0) {
        // The multiplier is a percentage: 50 on an amount of 30 gives 15, and the text reads 30 +
        // 15.
        const float bonus = hooks.VipMult(payout) * static_cast<float>(amount) / 100.0f;
        char buffer[32];
        // This format drops trailing zeros but keeps a fraction: 15 prints as 15 and 2.5 as 2.5.
        std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(bonus));
        text += " + ";
        text += buffer;
    }
    return text;
}

void LogMessage(MessageType type, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(type, text);
    }
}

// Null means either an ID that was not found or no items manager at all; callers treat both as no
// item.
GameItem* KnownItem(int id) {
    ItemsManager* items = ItemsManager::Instance();
    return items != nullptr ? items->GetItem(id) : nullptr;
}

} // namespace

std::string UniversalReward::MoneyText() const {
    // Gems and money each ask for their own VIP multiplier, so the flag matters for the text as
    // well as for the payment.
    return AmountText(MoneyReward, RewardInGems ? Payout::Gems : Payout::Money);
}

std::string UniversalReward::ExperienceText() const {
    return AmountText(ExperienceReward, Payout::Experience);
}

void UniversalReward::GiveReward() const {
    const QwestHooks& hooks = QwestHooks::Get();
    if (MoneyReward > 0) {
        LogMessage(RewardInGems ? MessageType::Gems : MessageType::Money, MoneyText());
        // Pay receives the base amount; the bonus worked out in AmountText serves only the text.
        hooks.Pay(RewardInGems ? Payout::Gems : Payout::Money, MoneyReward, true);
    }
    if (ExperienceReward > 0) {
        hooks.Pay(Payout::Experience, ExperienceReward, true);
        LogMessage(MessageType::Experience, ExperienceText());
    }
    if (GameItem* item = KnownItem(ItemRewardID)) {
        // The name is logged before the branch, so it also appears when an owned weapon turns into
        // ammunition.
        LogMessage(MessageType::Item, item->ShopVariables.Name);
        ShopManager* shop = ShopManager::Instance();
        const auto* weapon = dynamic_cast<const GameItemWeapon*>(item);
        // Only weapons are checked for ownership; items of other kinds go straight to Give.
        if (weapon != nullptr && shop != nullptr && shop->BoughtAlredy(weapon)) {
            // A weapon the player owns pays one stack of its ammunition.
            AmmoManager* stock = AmmoManager::Instance();
            if (stock != nullptr && weapon->Weapon) {
                stock->AddAmmo(weapon->Weapon->AmmoType);
            }
        } else if (shop != nullptr) {
            shop->Give(item, false);
        }
    }
    for (const FactionRelationReward& relation : RelationRewards) {
        hooks.ChangeRelation(relation.Faction, relation.ChangeRelationValue);
    }
    // One save after the loop covers all the changed factions, and an empty list saves nothing.
    if (!RelationRewards.empty()) {
        hooks.SaveRelations();
    }
}

bool UniversalReward::IsHaveReward() const {
    // Matches the tests in GiveReward: the amounts are whole numbers, so at least 1 is the same as
    // above 0.
    return MoneyReward >= 1 || ExperienceReward >= 1 || KnownItem(ItemRewardID) != nullptr ||
           !RelationRewards.empty();
}

void FactionRelationReward::Reflect(engine::TypeBuilder<FactionRelationReward>& type) {
    type.Name("Game.GlobalComponent.Qwest.FactionRelationReward")
        .Field("Faction", &FactionRelationReward::Faction)
        .Field("ChangeRelationValue", &FactionRelationReward::ChangeRelationValue);
}

void UniversalReward::Reflect(engine::TypeBuilder<UniversalReward>& type) {
    type.Name("Game.GlobalComponent.Qwest.UniversalReward")
        .Field("ExperienceReward", &UniversalReward::ExperienceReward)
        .Field("MoneyReward", &UniversalReward::MoneyReward)
        .Field("RewardInGems", &UniversalReward::RewardInGems)
        .Field("ItemRewardID", &UniversalReward::ItemRewardID)
        .Field("RelationRewards", &UniversalReward::RelationRewards);
}

} // namespace Game::GlobalComponent::Qwest
