#include "game/shop/ShopManager.h"

#include "game/shop/GameItem.h"

engine::Ptr<ShopManager> ShopManager::instance;

ShopManager* ShopManager::Instance() {
    return instance.get();
}

void ShopManager::Awake() {
    instance = this;
}

void ShopManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

GameItem* ShopManager::GetItem(int ID) const {
    for (const std::shared_ptr<GameItem>& item : Items) {
        if (item && item->ID == ID) {
            return item.get();
        }
    }
    return nullptr;
}

void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (item == nullptr) {
        return;
    }
    if (!equipOnly && IsEquipped(item->ID)) {
        equipped.erase(item->ID);
        return;
    }
    equipped.insert(item->ID);
}

void ShopManager::DeleteFromBI(int ID, bool /*fromGems*/) {
    bought.erase(ID);
}

int ShopManager::GetBIValue(int ID, bool /*inGems*/) const {
    const auto found = bought.find(ID);
    return found != bought.end() ? found->second : 0;
}

void ShopManager::SetBIValue(int ID, int value) {
    if (value <= 0) {
        bought.erase(ID);
        return;
    }
    bought[ID] = value;
}
