#pragma once

#include "engine/core/GameObject.h"
#include "game/shop/GameItem.h"

#include <string>

namespace engine {
class Scene;
}

// The item registry of "Game": "Managers/ItemsManager" with one header object per shop
// category (its GameItem marks it a division of that kind) and the category's items as its
// children, in shop order. Each share of the content puts its items into its category.
namespace content::scenes {

inline constexpr const char* ItemsManagerObject = "ItemsManager";
// What people tune of each item, one record by ID: "Data/Items".
inline constexpr const char* ItemDataAsset = "Data/Items";
inline constexpr const char* WeaponsCategory = "Weapons";
inline constexpr const char* AmmunitionCategory = "Ammunition";
inline constexpr const char* MedicineCategory = "Medicine";
inline constexpr const char* ClothesCategory = "Clothes";
inline constexpr const char* AccessoriesCategory = "Accessories";
inline constexpr const char* AbilitiesCategory = "Abilities";
inline constexpr const char* PowerUpsCategory = "PowerUps";
inline constexpr const char* VehiclesCategory = "Vehicles";
inline constexpr const char* BonusesCategory = "Bonuses";
inline constexpr const char* PaintCategory = "Paint";
inline constexpr const char* PacksCategory = "Packs";

// The registry with every category's header, in shop order.
void BuildItemCategories(engine::Scene& scene);
// The records of "Data/Items" onto the built items (their shop names, prices, limits and
// bonus values); a record naming no item is skipped with a warning.
void ApplyItemData();
// The category's header under the registry, made with the registry on first use.
engine::GameObject* ItemCategory(engine::Scene& scene, const char* category, ItemsTypes type);

// An item of that kind on its own object under the category.
template <class T>
T* AddItem(engine::Scene& scene, engine::GameObject* category, const std::string& name, int id,
           ItemsTypes type) {
    engine::GameObject* object = engine::GameObject::Create(name, scene);
    object->transform()->SetParent(category->transform(), false);
    auto* item = object->AddComponent<T>();
    item->ID = id;
    item->Type = type;
    item->ShopVariables.Name = name;
    return item;
}

} // namespace content::scenes
