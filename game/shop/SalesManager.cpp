/*
 * Draws the day's discounts or reads back those already drawn, and answers what an item's discount
 * is. Init runs once: it reads the stored day and hands over to UpdateSales, which compares that
 * day with today and either loads the stored map or fills a new one and stores it with today's
 * midnight. The map is static, so the lookups see the same sales whichever manager drew them.
 */
#include "game/shop/SalesManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/core/TimeManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"

#include <string>

SalesManager* SalesManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<SalesManager>();
    }
    return instance.get();
}

void SalesManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void SalesManager::Init() {
    if (inited) {
        return;
    }
    // Registers this manager directly, so later Instance calls need no scene search.
    instance = this;
    lastSalesUpdateTime = BaseProfile::ResolveValue<std::int64_t>(SalesUpdateTimeName, 0);
    if (lastSalesUpdateTime == 0) {
        // The field stays 0, so the update below draws.
        BaseProfile::StoreValue<std::int64_t>(TimeManager::TodayMidnight(), SalesUpdateTimeName);
    }
    UpdateSales();
    inited = true;
}

void SalesManager::UpdateSales() {
    if (!TimeManager::AnotherDay(lastSalesUpdateTime)) {
        // On the same day the stored map replaces the one in memory; if nothing was stored, there
        // are no sales.
        currentSales = BaseProfile::ResolveValue<std::map<int, int>>(CurrentSalesName, {});
        return;
    }
    currentSales.clear();
    const ItemsManager* items = ItemsManager::Instance();
    const ShopManager* shop = ShopManager::Instance();
    const int count = items != nullptr ? static_cast<int>(items->Items.size()) : 0;
    // Counts over the whole update, not per sale: if the first sale uses up all 10000 draws, the
    // second gets none and the day has fewer sales.
    int draws = 0;
    // The first registered item is never drawn; with one item or none nothing can be.
    for (int sale = 0; sale < SalesCount && count > 1 && !SalesValues.empty(); ++sale) {
        while (draws < MaxDraws) {
            ++draws;
            // The upper bound is exclusive: with five items the index runs from 1 to 4.
            const GameItem* item =
                items->Items[static_cast<std::size_t>(engine::Random::Range(1, count))]
                    .second.get();
            // Refusing an item already in the map makes each sale fall on a different item.
            // Without a shop manager the bought check is skipped and owned items can be drawn.
            if (item == nullptr || (shop != nullptr && shop->BoughtAlredy(item)) ||
                item->ShopVariables.isDivision || item->ShopVariables.HideInShop ||
                item->ShopVariables.price == 0 || currentSales.count(item->ID) != 0) {
                // Draws again for the same sale; only an accepted item moves on to the next one.
                continue;
            }
            currentSales[item->ID] = SalesValues[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(SalesValues.size())))];
            break;
        }
    }
    BaseProfile::StoreValue(currentSales, CurrentSalesName);
    lastSalesUpdateTime = TimeManager::TodayMidnight();
    BaseProfile::StoreValue<std::int64_t>(lastSalesUpdateTime, SalesUpdateTimeName);
    if (DebugLog && items != nullptr) {
        for (const auto& [id, percent] : currentSales) {
            const GameItem* item = items->GetItem(id);
            engine::Log::Info(std::to_string(percent) + " sale for item " +
                              (item != nullptr ? item->ShopVariables.Name : std::string()));
        }
    }
}

float SalesManager::GetSale(int itemID) {
    const auto found = currentSales.find(itemID);
    return found != currentSales.end() ? static_cast<float>(found->second) : 0.0f;
}

int SalesManager::GetSale(int itemID, std::shared_ptr<engine::Sprite>& sprite) const {
    sprite = nullptr;
    const auto found = currentSales.find(itemID);
    if (found == currentSales.end()) {
        return 0;
    }
    const int percent = found->second;
    // 20 gives badge 1. A percent outside the three, such as 25, gives index 3, which the size
    // check turns into no badge when there are three sprites.
    const std::size_t badge = percent == 10 ? 0 : percent == 20 ? 1 : percent == 30 ? 2 : 3;
    if (badge < SalesSprites.size()) {
        sprite = SalesSprites[badge];
    }
    return percent;
}
