#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/GameItemAbility.h"

#include <map>

// The player's nine ability slots (0-2 active, 3-7 passive, 8 unique, in the loadout's
// container order): abilities are switched on as they enter a slot and off as they leave
// it, and every change is written into the saved loadout.
class PlayerAbilityManager {
public:
    static constexpr int SlotCount = 9;

    // A fresh, empty table; the super-power dialog's slot buttons give the number of slots
    // that load, and each button its slot index. Without the dialog that number stays.
    static void InitFields();
    // The stored slots into the table: every slot number once, an ID of no ability or at a
    // position the dialog has no button for as an empty slot.
    static void LoadAbilities();
    static void EnableAbilities();
    // The ability into the slot, switched on; the slot's previous ability is switched off
    // first, and the ability leaves a slot it held before (a move). Saved once.
    static void AddAbility(GameItemAbility* ability, int slotNumber);
    // The first slot holding it is emptied and it is switched off; saved in every case.
    static void RemoveAbility(GameItemAbility* ability);
    [[nodiscard]] static bool IsAbilityAdded(const GameItemAbility* ability);
    // The table into the loadout and the loadout saved; before the table is loaded only the
    // loadout is saved, so the stored slots are kept.
    static void SaveAbilities();
    // The ability in that slot; none for an empty or unknown one.
    [[nodiscard]] static GameItemAbility* AbilityInSlot(int slotNumber);

    static inline std::map<int, engine::Ptr<GameItemAbility>> allAbility;
    static inline int numberOfPanels = 0;
    static inline bool isInit = false;
    // The table holds the stored slots (LoadAbilities ran).
    static inline bool loaded = false;
};
