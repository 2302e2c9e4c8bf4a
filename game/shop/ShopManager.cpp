#include "game/shop/ShopManager.h"

#include "game/core/BaseProfile.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"

#include "engine/core/Log.h"

#include <string>
#include <vector>

engine::Ptr<ShopManager> ShopManager::instance;

ShopManager* ShopManager::Instance() {
    return instance.get();
}

void ShopManager::Awake() {
    instance = this;
    LoadBI();
}

void ShopManager::Start() {
    Init();
}

void ShopManager::Init() {
    if (ItemsManager* items = ItemsManager::Instance()) {
        items->Init();
    }
    ItemHooks::Get().InitEquipment();
    LoadBI();
}

void ShopManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

GameItem* ShopManager::GetItem(int ID) const {
    const ItemsManager* items = ItemsManager::Instance();
    return items != nullptr ? items->GetItem(ID) : nullptr;
}

GameItem* ShopManager::GetShopItemByType(ItemsTypes type,
                                         const GameItem::Parameters& parameters) const {
    const ItemsManager* items = ItemsManager::Instance();
    if (items == nullptr) {
        return nullptr;
    }
    for (const auto& [id, item] : items->Items) {
        if (item && item->Type == type && item->SameParametrWithOther(parameters)) {
            return item.get();
        }
    }
    return nullptr;
}

void ShopManager::Equip(GameItem* item, bool equipOnly) {
    if (item != nullptr) {
        ItemHooks::Get().Equip(item, equipOnly);
    }
}

void ShopManager::Give(GameItem* item, bool /*showMessage*/) {
    if (item == nullptr) {
        return;
    }
    LoadBI();
    bought[item->ID] += item->ShopVariables.PerStackAmount;
    SaveBI();
    item->OnBuy();
    if (item->ShopVariables.InstantEquip) {
        Equip(item, true);
    }
}

void ShopManager::DeleteFromBI(int ID, bool /*fromGems*/) {
    LoadBI();
    bought.erase(ID);
    SaveBI();
}

void ShopManager::AddToBI(int ID) {
    LoadBI();
    ++bought[ID];
    SaveBI();
}

int ShopManager::GetBIValue(int ID, bool /*inGems*/) const {
    LoadBI();
    const auto found = bought.find(ID);
    return found != bought.end() ? found->second : 0;
}

bool ShopManager::IsBought(int ID) const {
    LoadBI();
    return bought.count(ID) != 0;
}

bool ShopManager::BoughtAlredy(const GameItem* item) const {
    return item != nullptr && IsBought(item->ID);
}

void ShopManager::SetBIValue(int ID, int value) {
    LoadBI();
    if (value <= 0) {
        bought.erase(ID);
    } else {
        bought[ID] = value;
    }
    SaveBI();
}

void ShopManager::LoadBI() const {
    if (loaded) {
        return;
    }
    loaded = true;
    const auto keys = BaseProfile::ResolveArray<int>(BoughtItemsKeysName);
    const auto values = BaseProfile::ResolveArray<int>(BoughtItemsValuesName);
    if (!keys) {
        return;
    }
    const std::size_t counted = values ? values->size() : 0;
    if (counted < keys->size()) {
        engine::Log::Error("ShopManager: " + std::to_string(keys->size() - counted) +
                           " bought items have no stored count");
    }
    for (std::size_t i = 0; i < keys->size() && i < counted; ++i) {
        bought[(*keys)[i]] = (*values)[i];
    }
}

void ShopManager::SaveBI() const {
    std::vector<int> keys;
    std::vector<int> values;
    keys.reserve(bought.size());
    values.reserve(bought.size());
    for (const auto& [ID, count] : bought) {
        keys.push_back(ID);
        values.push_back(count);
    }
    // The IDs and their counts reach the disk together or not at all.
    const BaseProfile::SaveBatch batch;
    BaseProfile::StoreArray<int>(keys, BoughtItemsKeysName);
    BaseProfile::StoreArray<int>(values, BoughtItemsValuesName);
}

void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray<int>(BoughtItemsKeysName);
    if (!coinsOnly) {
        BaseProfile::ClearArray<int>(GemsBoughtItemsKeysName);
    }
    if (ShopManager* shop = instance.get()) {
        shop->bought.clear();
    }
}
