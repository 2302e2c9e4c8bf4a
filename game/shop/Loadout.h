#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "game/shop/AbilityConteiner.h"
#include "game/shop/GameItemAbility.h"
#include "game/shop/GameItemSkin.h"
#include "game/shop/TextureParameters.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Shop {

// What the player has equipped, saved whole under "Loadout": the weapon slots ("WeaponSlot" +
// slot index → weapon item ID), the 23 skin slots ("HatID" … → item ID) and the nine ability
// slots (three active, five passive, one unique); 0 is empty everywhere; and the paint colour
// of each robot model.
class Loadout {
public:
    static constexpr const char* WeaponSlotPrefix = "WeaponSlot";
    // The number base of a weapon slot key's index.
    static constexpr int fromBase = 10;
    static constexpr std::size_t ActiveCount = 3;
    static constexpr std::size_t PassiveCount = 5;
    static constexpr std::size_t UniqueCount = 1;

    Loadout();
    Loadout(const Loadout& other);
    Loadout& operator=(const Loadout& other);

    [[nodiscard]] static std::string KeyFromWeaponSlot(int slotIndex);
    // The slot index after the prefix; -1 (logged) for a key that does not hold one, so a
    // damaged entry is skipped rather than taken for slot 0.
    [[nodiscard]] static int WeaponSlotFromKey(std::string_view key);

    // The skin keys by slot and back, in the saved order.
    static const std::map<SkinSlot, std::string>& KeyFromSkinSlot();
    static const std::map<std::string, SkinSlot>& SkinSlotFromKey();

    // Rebuilds AllConteiners (active, passive, unique) and returns their total length (9).
    int GetNumberOfElements();
    // Element i of each container in turn gets the ID of the ability in the running slot
    // number (0 for none or a missing slot).
    void WriteAbilities(const std::map<int, engine::Ptr<GameItemAbility>>& abilities);
    // A stored loadout of another shape (an old or damaged save) back into this one's: every
    // skin key present, the containers and arrays of their lengths (cut or zero-filled).
    void RestoreShape();

    int CurentTransformerID = 0;
    std::map<std::string, int> Weapons;
    std::map<std::string, int> Skin;
    AbilityConteiner ActiveSuperpowers{ActiveCount};
    AbilityConteiner PasiveSuperpowers{PassiveCount};
    AbilityConteiner UniqueSuperpowers{UniqueCount};
    std::vector<int> _ActiveSuperpowers = std::vector<int>(ActiveCount, 0);
    std::vector<int> _PassiveSuperpowers = std::vector<int>(PassiveCount, 0);
    std::vector<int> _UniqueSuperpowers = std::vector<int>(UniqueCount, 0);
    std::map<AbilityType, std::vector<int>> Superpowers;
    // The paint colour chosen per robot model ID; a loadout saved before it has none.
    std::map<int, TextureParameters> TextureParameterses;
    // Not saved: the three containers in slot order.
    std::vector<AbilityConteiner*> AllConteiners;

    static void Reflect(engine::TypeBuilder<Loadout>& type);
};

} // namespace Game::Shop
