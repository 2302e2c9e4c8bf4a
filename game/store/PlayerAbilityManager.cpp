/*
 * Holds one static table from slot number to ability, shared by all callers. InitFields has to run
 * before LoadAbilities, because it empties the table and the panel count it takes decides which
 * stored IDs are looked up; EnableAbilities then switches on what was loaded. AddAbility and
 * RemoveAbility change the table, switch the abilities concerned and store the result through
 * SaveAbilities.
 */
#include "game/store/PlayerAbilityManager.h"

#include "engine/scene/World.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/store/SuperPowerDialogPanel.h"

void PlayerAbilityManager::InitFields() {
    allAbility.clear();
    loaded = false;
    if (SuperPowerDialogPanel* panel = engine::FindObjectOfType<SuperPowerDialogPanel>(true)) {
        numberOfPanels = static_cast<int>(panel->DialogHelpers.size());
        for (int i = 0; i < numberOfPanels; ++i) {
            if (DialogSlotHelper* helper =
                    panel->DialogHelpers[static_cast<std::size_t>(i)].get()) {
                helper->SlotIndex = i;
            }
        }
    }
}

void PlayerAbilityManager::LoadAbilities() {
    Game::Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout();
    loadout.GetNumberOfElements();
    const ItemsManager* items = ItemsManager::Instance();
    int offset = 0;
    for (const Game::Shop::AbilityConteiner* container : loadout.AllConteiners) {
        for (std::size_t i = 0; i < container->Conteiner.size(); ++i) {
            const int id = container->Conteiner[i];
            GameItemAbility* ability = nullptr;
            // The panel limit applies to the position inside a container, not to the overall slot
            // number: with 3 panels, position 2 is looked up in each container and position 3
            // stays empty.
            if (id != 0 && static_cast<int>(i) < numberOfPanels && items != nullptr) {
                // An ID that belongs to a shop item of another kind fails the cast and leaves the
                // slot empty.
                ability = dynamic_cast<GameItemAbility*>(items->GetItem(id));
            }
            allAbility[offset + static_cast<int>(i)] = ability;
        }
        // Containers follow one another in the numbering: sizes 3, 5 and 1 start at slots 0, 3 and
        // 8.
        offset += static_cast<int>(container->Conteiner.size());
    }
    loaded = true;
}

void PlayerAbilityManager::EnableAbilities() {
    for (auto& [slot, ability] : allAbility) {
        if (GameItemAbility* on = ability.get()) {
            on->Enable();
        }
    }
}

void PlayerAbilityManager::AddAbility(GameItemAbility* ability, int slotNumber) {
    if (ability == nullptr || slotNumber < 0 || slotNumber >= SlotCount) {
        return;
    }
    // A move: its old slot is emptied without switching it off.
    for (auto& [slot, held] : allAbility) {
        if (slot != slotNumber && held && held->ID == ability->ID) {
            held = nullptr;
        }
    }
    // The old ability goes off before the new one comes on; if both drive the same flag, the
    // reverse order would leave it cleared. An ability added again to its own slot is switched off
    // here and on again below.
    if (GameItemAbility* previous = AbilityInSlot(slotNumber)) {
        previous->Disable();
    }
    allAbility[slotNumber] = ability;
    ability->Enable();
    SaveAbilities();
}

void PlayerAbilityManager::RemoveAbility(GameItemAbility* ability) {
    if (ability != nullptr) {
        for (auto& [slot, held] : allAbility) {
            if (held && held->ID == ability->ID) {
                held = nullptr;
                ability->Disable();
                break;
            }
        }
    }
    SaveAbilities();
}

bool PlayerAbilityManager::IsAbilityAdded(const GameItemAbility* ability) {
    if (ability == nullptr) {
        return false;
    }
    for (const auto& [slot, held] : allAbility) {
        if (held && held->ID == ability->ID) {
            return true;
        }
    }
    return false;
}

void PlayerAbilityManager::SaveAbilities() {
    if (loaded) {
        PlayerStoreProfile::CurrentLoadout().WriteAbilities(allAbility);
    }
    PlayerStoreProfile::SaveLoadout();
}

GameItemAbility* PlayerAbilityManager::AbilityInSlot(int slotNumber) {
    const auto found = allAbility.find(slotNumber);
    return found != allAbility.end() ? found->second.get() : nullptr;
}
