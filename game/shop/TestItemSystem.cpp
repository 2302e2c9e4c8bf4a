/*
 * Polls two switches each frame and turns each off before its action, so one switch-on gives one
 * run. Both actions use the shared item registry and log its count, 0 without one. With both set,
 * the listing runs before the clearing.
 */
#include "game/shop/TestItemSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"

#include <string>

void TestItemSystem::Update() {
    if (ShowItems) {
        ShowItems = false;
        ShowAllItems();
    }
    if (ClearItems) {
        ClearItems = false;
        ClearAllItems();
    }
}

void TestItemSystem::ShowAllItems() {
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        engine::Log::Info("0");
        return;
    }
    engine::Log::Info(std::to_string(items->Items.size()));
    for (const auto& [key, item] : items->Items) {
        // A null entry counts in the total above but gets no line.
        if (item) {
            engine::Log::Info("name " + item->gameObject()->name() + " ID " +
                              std::to_string(item->ID));
        }
    }
}

void TestItemSystem::ClearAllItems() {
    ItemsManager* items = ItemsManager::Instance();
    if (items != nullptr) {
        items->Items.clear();
    }
    engine::Log::Info(std::to_string(items != nullptr ? items->Items.size() : 0));
}
