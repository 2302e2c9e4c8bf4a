#include "game/shop/ItemsManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/shop/GameItem.h"

#include <string>

engine::Ptr<ItemsManager> ItemsManager::instance;

ItemsManager* ItemsManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<ItemsManager>();
    }
    return instance.get();
}

void ItemsManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

bool ItemsManager::AddItem(std::shared_ptr<GameItem> item) {
    if (!item || GetItem(item->ID) != nullptr) {
        if (ShowDebug && item) {
            engine::Log::Error(std::to_string(item->ID) +
                               " не добавлен. Предмет с таким ID уже сеществует.");
        }
        return false;
    }
    Items.push_back(std::move(item));
    return true;
}

GameItem* ItemsManager::GetItem(int id) const {
    if (id == 0) {
        return nullptr;
    }
    for (const std::shared_ptr<GameItem>& item : Items) {
        if (item && item->ID == id) {
            return item.get();
        }
    }
    return nullptr;
}
