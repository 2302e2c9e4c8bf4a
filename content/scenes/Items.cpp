#include "content/scenes/Items.h"

#include "engine/core/Transform.h"
#include "game/shop/ItemsManager.h"

#include <string_view>
#include <utility>

namespace content::scenes {

namespace {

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

int HeaderID(std::string_view category) {
    for (const Header& header : Headers) {
        if (category == header.name) {
            return header.id;
        }
    }
    return 0;
}

} // namespace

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

void BuildItemCategories(engine::Scene& scene) {
    for (const Header& header : Headers) {
        ItemCategory(scene, header.name, header.type);
    }
}

} // namespace content::scenes
