/*
 * Keeps one shared loadout for the running game and moves it between memory and the profile store.
 * The first CurrentLoadout call reads it in; changes made through the returned reference stay in
 * memory until SaveLoadout writes the whole object. The loadout functions are static and need no
 * component, while Instance works only after some profile's Awake has run.
 */
#include "game/shop/PlayerStoreProfile.h"

#include "engine/core/Log.h"
#include "game/core/BaseProfile.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

PlayerStoreProfile& PlayerStoreProfile::Instance() {
    if (!instance) {
        throw std::runtime_error("PlayerStoreProfile is not initialized");
    }
    return *instance;
}

void PlayerStoreProfile::Awake() {
    instance = this;
}

void PlayerStoreProfile::OnDestroy() {
    // A profile destroyed after a newer one has awoken leaves the newer one registered.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void PlayerStoreProfile::LoadLoadout() {
    // Dropped first, so that a read that throws leaves null here and falls through to the new
    // loadout below.
    currentLoadout = nullptr;
    try {
        currentLoadout =
            BaseProfile::ResolveValueWitoutDefault<std::shared_ptr<Game::Shop::Loadout>>(
                loadoutSavingKey);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the saved data, so it must not end in a new
        // loadout. bad_alloc derives from std::exception, so this handler has to come first.
        throw;
    } catch (const std::exception& error) {
        // A number or text where the loadout should be: kept in the store, a new loadout used.
        engine::Log::Error(std::string("Loadout: the saved value does not read: ") + error.what());
    }
    if (!currentLoadout && BaseProfile::HasKey(loadoutSavingKey)) {
        engine::Log::Error("Loadout: the saved loadout does not read; a new one is used");
    }
    if (!currentLoadout) {
        engine::Log::Warning("Cant find saved loadout. Creating new one.");
        currentLoadout = std::make_shared<Game::Shop::Loadout>();
    }
    // An old save, or one whose containers lost or gained elements, writes within bounds.
    currentLoadout->RestoreShape();
}

void PlayerStoreProfile::SaveLoadout() {
    // Going through CurrentLoadout means that a save before any load reads the stored loadout
    // first.
    BaseProfile::StoreValue<Game::Shop::Loadout>(CurrentLoadout(), loadoutSavingKey);
}

Game::Shop::Loadout& PlayerStoreProfile::CurrentLoadout() {
    if (!currentLoadout) {
        LoadLoadout();
    }
    return *currentLoadout;
}

void PlayerStoreProfile::ClearLoadout() {
    BaseProfile::ClearValue(loadoutSavingKey);
    BaseProfile::ClearValue(playerChangerSavingKey);
    // A reference taken from CurrentLoadout earlier must not be used past this point.
    currentLoadout = nullptr;
}

void PlayerStoreProfile::SavePlayerChangerID(int ID) {
    BaseProfile::StoreValue<int>(ID, playerChangerSavingKey);
    BaseProfile::Save();
}

int PlayerStoreProfile::LoadPlayerChangerID() {
    return BaseProfile::ResolveValue<int>(playerChangerSavingKey, 0);
}

bool PlayerStoreProfile::GetOldWeapon(std::string_view weaponName) {
    return BaseProfile::ResolveValue<bool>(weaponName, false);
}
