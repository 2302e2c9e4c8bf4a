#pragma once

#include "engine/core/Reflection.h"

#include <map>
#include <string>
#include <string_view>

namespace Game::Shop {

// What the player has equipped, saved whole under "Loadout". For now the weapon slots: the key
// "WeaponSlot" + slot index holds the weapon item's ID (0: empty).
class Loadout {
public:
    static constexpr const char* WeaponSlotPrefix = "WeaponSlot";
    // The number base of a weapon slot key's index.
    static constexpr int fromBase = 10;

    [[nodiscard]] static std::string KeyFromWeaponSlot(int slotIndex);
    // The slot index after the prefix; -1 (logged) for a key that does not hold one, so a
    // damaged entry is skipped rather than taken for slot 0.
    [[nodiscard]] static int WeaponSlotFromKey(std::string_view key);

    int CurentTransformerID = 0;
    std::map<std::string, int> Weapons;

    static void Reflect(engine::TypeBuilder<Loadout>& type);
};

} // namespace Game::Shop
