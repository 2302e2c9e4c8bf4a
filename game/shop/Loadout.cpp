#include "game/shop/Loadout.h"

#include "engine/core/Log.h"

#include <charconv>
#include <string>

namespace Game::Shop {

std::string Loadout::KeyFromWeaponSlot(int slotIndex) {
    return std::string(WeaponSlotPrefix) + std::to_string(slotIndex);
}

int Loadout::WeaponSlotFromKey(std::string_view key) {
    const std::string_view prefix = WeaponSlotPrefix;
    int index = -1;
    if (key.substr(0, prefix.size()) == prefix && key.size() > prefix.size()) {
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        const auto [end, error] = std::from_chars(first, last, index, fromBase);
        if (error == std::errc() && end == last && index >= 0) {
            return index;
        }
    }
    engine::Log::Error("Loadout: \"" + std::string(key) + "\" is not a weapon slot key");
    return -1;
}

void Loadout::Reflect(engine::TypeBuilder<Loadout>& type) {
    type.Name("Game.Shop.Loadout")
        .Field("CurentTransformerID", &Loadout::CurentTransformerID)
        .Field("Weapons", &Loadout::Weapons);
}

} // namespace Game::Shop
