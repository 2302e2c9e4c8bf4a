/*
 * Names the item kinds for reflection and holds the base of the parameter match that item classes
 * override.
 */
#include "game/shop/GameItem.h"

#include "engine/core/Object.h"

void Reflect(engine::TypeBuilder<ItemsTypes>& type) {
    type.Name("ItemsTypes")
        .Value("None", ItemsTypes::None)
        .Value("Weapon", ItemsTypes::Weapon)
        .Value("PatronContainer", ItemsTypes::PatronContainer)
        .Value("Clothes", ItemsTypes::Clothes)
        .Value("Accessory", ItemsTypes::Accessory)
        .Value("Ability", ItemsTypes::Ability)
        .Value("Pack", ItemsTypes::Pack)
        .Value("Bonus", ItemsTypes::Bonus)
        .Value("PowerUp", ItemsTypes::PowerUp)
        .Value("Vehicle", ItemsTypes::Vehicle)
        .Value("ColorChanger", ItemsTypes::ColorChanger)
        .Value("Medicine", ItemsTypes::Medicine)
        .Value("Money", ItemsTypes::Money);
}

bool GameItem::SameParametrWithOther(const Parameters& /*parametrs*/) const {
    // Matches nothing, so a kind without its own override is not found by what it holds.
    return false;
}

bool GameItem::FirstIsObject(const Parameters& parametrs, const engine::Object* object) {
    if (parametrs.empty()) {
        return false;
    }
    // any_cast needs the exact stored type, so the const and non-const pointers are tried
    // separately. A pointer stored as a derived type fits neither and must be converted first. A
    // stored null matches a null object.
    if (const auto* given = std::any_cast<engine::Object*>(&parametrs[0])) {
        return *given == object;
    }
    if (const auto* given = std::any_cast<const engine::Object*>(&parametrs[0])) {
        return *given == object;
    }
    return false;
}
