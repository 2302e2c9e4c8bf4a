/*
 * Guides the player to buy one item, with an optional handout of currency first. TaskStart looks
 * the item up, gives the money and starts the shop highlight; BuyItemEvent then completes the
 * task. givenAmount links start and failure: it holds what Failed may still reclaim and is zero
 * once the purchase is made.
 */
#include "game/missions/BuyGameItemTask.h"

#include "engine/core/Log.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIHighlightsManager.h"
#include "game/ui/InGameLogManager.h"

#include <algorithm>
#include <string>

namespace Game::GlobalComponent::Qwest {

namespace {

void LogAmount(bool inGems, int amount) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(inGems ? MessageType::Gems : MessageType::Money,
                                std::to_string(amount));
    }
}

} // namespace

void BuyGameItemTask::TaskStart() {
    BaseTask::TaskStart();
    givenAmount = 0;
    const ItemsManager* items = ItemsManager::Instance();
    targetItem = items != nullptr ? items->GetItem(ItemID) : nullptr;
    GameItem* item = targetItem.get();
    if (item == nullptr) {
        engine::Log::Error("BuyGameItemTask: no item " + std::to_string(ItemID));
    }
    const ShopManager* shop = ShopManager::Instance();
    // Checked before the handout, so a player who already owns a one-time item is moved on without
    // being given money. An item with another MaxAmount has to be bought again.
    if (item != nullptr && item->ShopVariables.MaxAmount == 1 && shop != nullptr &&
        shop->BoughtAlredy(item)) {
        MoveToNext();
        return;
    }
    if (AddMoneyBeforeStartTask > 0) {
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
            info->ChangeInfoValue(InGems ? PlayerInfoType::Gems : PlayerInfoType::Money,
                                  AddMoneyBeforeStartTask, false);
            // Set only where the money was really added; without an info manager it stays 0 and
            // Failed reclaims nothing.
            givenAmount = AddMoneyBeforeStartTask;
            LogAmount(InGems, AddMoneyBeforeStartTask);
        }
    }
    if (UIHighlightsManager::InstanceExist()) {
        UIHighlightsManager::Instance()->StartHighlightQuest(this);
    }
}

void BuyGameItemTask::BuyItemEvent(GameItem* item) {
    if (item == nullptr || item->ID != ItemID) {
        return;
    }
    if (UIHighlightsManager::InstanceExist()) {
        UIHighlightsManager::Instance()->RequeirdConditionDone();
    }
    // Cleared before moving on, so that a later Failed call can't take back money for a purchase
    // that was made.
    givenAmount = 0;
    MoveToNext();
}

void BuyGameItemTask::Failed() {
    if (UIHighlightsManager::InstanceExist()) {
        UIHighlightsManager::Instance()->FinishedHighlightQuesst();
    }
    // What was spent of the handout stays spent: only what the balance holds comes back.
    if (givenAmount > 0) {
        if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
            const PlayerInfoType type = InGems ? PlayerInfoType::Gems : PlayerInfoType::Money;
            // Takes the smaller of handout and balance: 500 given with 200 left takes 200. A
            // negative balance counts as 0, so nothing is taken and the debt doesn't grow.
            const int taken = std::min(givenAmount, std::max(info->GetInfoValue(type), 0));
            if (taken > 0) {
                info->ChangeInfoValue(type, -taken, false);
                LogAmount(InGems, -taken);
            }
        }
    }
    givenAmount = 0;
    BaseTask::Failed();
}

void BuyGameItemTask::Reflect(engine::TypeBuilder<BuyGameItemTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.BuyGameItemTask")
        .Base<BaseTask>()
        .Field("ItemID", &BuyGameItemTask::ItemID)
        .Field("AddMoneyBeforeStartTask", &BuyGameItemTask::AddMoneyBeforeStartTask)
        .Field("InGems", &BuyGameItemTask::InGems);
}

} // namespace Game::GlobalComponent::Qwest
