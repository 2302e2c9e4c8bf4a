/*
 * Registers shop items under unique IDs and finds them again by ID. Init works once: it takes over
 * the shared instance and has AssembleGameitems clear the list, add each child item through
 * AddItem and call that item's Init. GetItem searches the list in order, and AddItem relies on it
 * both to notice a taken ID and to check the replacement.
 */
#include "game/shop/ItemsManager.h"

#include "engine/core/GameObject.h"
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
    // The first registry to wake keeps the place, though a later Init on another one takes it
    // over.
    if (!instance) {
        instance = this;
    }
}

void ItemsManager::OnDestroy() {
    // Another registry being destroyed must not clear the reference to the stored one.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ItemsManager::Init() {
    if (inited) {
        return;
    }
    // Set before assembling, so an item whose Init calls back here cannot start a second pass that
    // clears the list being filled.
    inited = true;
    instance = this;
    AssembleGameitems();
}

const std::vector<ItemsManager::Entry>& ItemsManager::AssembleGameitems() {
    Items.clear();
    for (GameItem* item : gameObject()->GetComponentsInChildren<GameItem>()) {
        AddItem(item);
        // Runs after AddItem, which may have replaced the ID, so the item sees its final one.
        item->Init();
    }
    return Items;
}

bool ItemsManager::AddItem(GameItem* item) {
    if (item == nullptr) {
        return false;
    }
    if (GetItem(item->ID) != nullptr) {
        if (ShowDebug) {
            engine::Log::Warning(item->ShopVariables.Name +
                                 " - предмет с таким ID уже сеществует. Пытаюсь переполучить ID.");
        }
        // Of two items with ID 7, the first in order keeps it and the second gets an instance ID,
        // written into the item so that it agrees with its key.
        item->ID = item->gameObject() != nullptr ? item->gameObject()->GetInstanceID()
                                                 : item->GetInstanceID();
    }
    if (GetItem(item->ID) != nullptr) {
        // Left out, so that its saved state is never mistaken for another item's.
        engine::Log::Error(item->ShopVariables.Name +
                           " не добавлен. Предмет с таким ID уже сеществует.");
        return false;
    }
    Items.emplace_back(item->ID, item);
    if (ShowDebug) {
        engine::Log::Info(std::to_string(item->ID) + " Added item name : " + item->name());
    }
    return true;
}

GameItem* ItemsManager::GetItem(int id) const {
    if (ShowDebug) {
        for (const auto& [key, item] : Items) {
            engine::Log::Info(std::to_string(key) + " " +
                              (item ? item->ShopVariables.Name : std::string()) + " " +
                              (item ? "False" : "True"));
        }
    }
    if (id == 0) {
        return nullptr;
    }
    for (const auto& [key, item] : Items) {
        if (key == id) {
            return item.get();
        }
    }
    return nullptr;
}
