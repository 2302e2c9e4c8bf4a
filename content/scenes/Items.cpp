/*
 * Keeps the shop's items as an object tree, a registry with one header per category and the items
 * below, and lays tuned values from a text asset over them. BuildItemCategories makes the headers
 * in table order through ItemCategory, which also creates the registry on first use. ApplyItemData
 * indexes the items under the registry by ID, so it has to run after they have been added. A field
 * a record leaves out keeps the value set when the item was built.
 */
#include "content/scenes/Items.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/serial/JsonParser.h"
#include "game/shop/GameItemBonus.h"
#include "game/shop/ItemsManager.h"
#include "game/store/GameItemPowerUp.h"

#include <cmath>
#include <exception>
#include <limits>
#include <map>

#include <string_view>
#include <utility>

namespace content::scenes {

namespace {

// An existing registry is returned wherever it hangs. A new one goes under "Managers" if that
// object is found and otherwise stays without a parent.
engine::GameObject* Registry(engine::Scene& scene) {
    if (ItemsManager* items = ItemsManager::Instance()) {
        return items->gameObject();
    }
    engine::GameObject* object = engine::GameObject::Create(ItemsManagerObject, scene);
    if (engine::GameObject* managers = engine::GameObject::Find("Managers")) {
        object->transform()->SetParent(managers->transform(), false);
    }
    object->AddComponent<ItemsManager>();
    return object;
}

// One row of the category table. The name is both the header object's name and the key it is
// looked up by, so a category needs the same spelling everywhere.
struct Header {
    const char* name;
    ItemsTypes type;
    int id; // clear of every item's
};

// In shop order.
constexpr Header Headers[] = {
    {WeaponsCategory, ItemsTypes::Weapon, 10},
    {AmmunitionCategory, ItemsTypes::PatronContainer, 20},
    {MedicineCategory, ItemsTypes::Medicine, 30},
    {ClothesCategory, ItemsTypes::Clothes, 40},
    {AccessoriesCategory, ItemsTypes::Accessory, 50},
    {AbilitiesCategory, ItemsTypes::Ability, 60},
    {PowerUpsCategory, ItemsTypes::PowerUp, 70},
    {VehiclesCategory, ItemsTypes::Vehicle, 80},
    {BonusesCategory, ItemsTypes::Bonus, 90},
    {PaintCategory, ItemsTypes::ColorChanger, 95},
    {PacksCategory, ItemsTypes::Pack, 96},
};

// Compares the characters, not the pointers, so a name from another constant matches too. A
// category outside the table gets 0.
int HeaderID(std::string_view category) {
    for (const Header& header : Headers) {
        if (category == header.name) {
            return header.id;
        }
    }
    return 0;
}

} // namespace

// Finds before it creates, so repeated calls share one header; for a header already there the
// given type is not applied. New headers are added as they are asked for, which is why the shop
// order depends on BuildItemCategories coming first.
engine::GameObject* ItemCategory(engine::Scene& scene, const char* category, ItemsTypes type) {
    engine::GameObject* registry = Registry(scene);
    if (engine::Transform* found = registry->transform()->Find(category)) {
        return found->gameObject();
    }
    engine::GameObject* header = engine::GameObject::Create(category, scene);
    header->transform()->SetParent(registry->transform(), false);
    auto* division = header->AddComponent<GameItem>();
    division->ID = HeaderID(category);
    division->Type = type;
    division->ShopVariables.isDivision = true;
    division->ShopVariables.Name = category;
    return header;
}

void ApplyItemData() {
    ItemsManager* items = ItemsManager::Instance();
    const engine::TextAsset* asset = engine::Resources::LoadText(ItemDataAsset);
    // All checks on the asset come before the first write, so a missing, broken or non-object
    // asset leaves every item as built.
    if (items == nullptr || asset == nullptr) {
        engine::Log::Error("Items: no registry or no text asset Data/Items");
        return;
    }
    engine::JsonValue root;
    try {
        root = engine::JsonParser::Parse(asset->text);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Items: broken Data/Items: ") + error.what());
        return;
    }
    if (!root.IsObject()) {
        engine::Log::Error("Items: Data/Items is not an object");
        return;
    }
    std::map<int, GameItem*> built;
    // Inactive items are included. The headers are GameItems as well, so their IDs are in the map
    // too, and emplace keeps the first item met when two share an ID.
    for (GameItem* item : items->gameObject()->GetComponentsInChildren<GameItem>(true)) {
        built.emplace(item->ID, item);
    }
    // A value of the wrong kind keeps the built one, with a warning.
    const auto integer = [](const engine::JsonValue& record, const char* name, int& field) {
        const engine::JsonValue* value = record.Find(name);
        if (value == nullptr) {
            return;
        }
        // Converting a double outside int's range is undefined behaviour, so the value is tested
        // before the cast: 3000000000 is refused and the built value stays.
        if (value->IsNumber() && std::isfinite(value->AsNumber()) &&
            std::fabs(value->AsNumber()) <= std::numeric_limits<int>::max()) {
            field = static_cast<int>(value->AsNumber());
        } else {
            engine::Log::Warning(std::string("Items: ") + name + " is no whole number; kept");
        }
    };
    // A missing flag or one of another kind leaves the field alone without a log line; the text
    // reader below does the same.
    const auto flag = [](const engine::JsonValue& record, const char* name, bool& field) {
        if (const engine::JsonValue* value = record.Find(name); value && value->IsBool()) {
            field = value->AsBool();
        }
    };
    const auto text = [](const engine::JsonValue& record, const char* name, std::string& field) {
        if (const engine::JsonValue* value = record.Find(name); value && value->IsString()) {
            field = value->AsString();
        }
    };
    for (const auto& [key, record] : root.AsObject()) {
        int id = 0;
        try {
            // stoi throws both for a key without a leading number and for one too large for int.
            // Either becomes 0, which ends in the skip below unless something was built with ID 0.
            id = std::stoi(key);
        } catch (const std::exception&) {
            id = 0;
        }
        const auto found = built.find(id);
        if (found == built.end() || !record.IsObject()) {
            engine::Log::Warning("Items: record " + key + " names no item; skipped");
            continue;
        }
        // A reference into the item itself, so each reader writes straight to it. A record holding
        // just "price": 500 changes the price and nothing else.
        ShopVariables& shop = found->second->ShopVariables;
        text(record, "Name", shop.Name);
        text(record, "Description", shop.Description);
        integer(record, "price", shop.price);
        flag(record, "gemPrice", shop.gemPrice);
        integer(record, "MaxAmount", shop.MaxAmount);
        integer(record, "PerStackAmount", shop.PerStackAmount);
        integer(record, "playerLvl", shop.playerLvl);
        integer(record, "VipLvl", shop.VipLvl);
        flag(record, "InstantEquip", shop.InstantEquip);
        flag(record, "HideInShop", shop.HideInShop);
        // The map holds base pointers, so the cast decides whether the item has the extra fields.
        // On other kinds of item a BonusValue in the record is ignored.
        if (auto* bonus = dynamic_cast<GameItemBonus*>(found->second)) {
            integer(record, "BonusValue", bonus->BonusValue);
        }
        if (auto* powerUp = dynamic_cast<GameItemPowerUp*>(found->second)) {
            integer(record, "Duration", powerUp->Duration);
            // The reader fills an int, so the cooldown goes through a local copy and back; what is
            // written back is a whole number.
            int cooldown = static_cast<int>(powerUp->Cooldawn);
            integer(record, "Cooldawn", cooldown);
            powerUp->Cooldawn = cooldown;
            flag(record, "OffCD", powerUp->OffCD);
        }
    }
}

void BuildItemCategories(engine::Scene& scene) {
    for (const Header& header : Headers) {
        ItemCategory(scene, header.name, header.type);
    }
}

} // namespace content::scenes
