#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/Loadout.h"

#include <memory>
#include <string_view>

class WeaponController;

// The player's saved equipment: the loadout of the running game and the saved choice of
// player model.
class PlayerStoreProfile : public engine::Component {
public:
    static constexpr const char* loadoutSavingKey = "Loadout";
    static constexpr const char* playerChangerSavingKey = "PlayerChangerID";

    // The profile made last; throws "PlayerStoreProfile is not initialized" without one.
    [[nodiscard]] static PlayerStoreProfile& Instance();

    void Awake() override;
    void OnDestroy() override;

    // The stored loadout; a missing or unreadable one starts a new loadout, not saved until it
    // changes (the unreadable text stays in the store until then). A stored one of another
    // shape is brought back to the loadout's.
    static void LoadLoadout();
    // Stores the current loadout under "Loadout".
    static void SaveLoadout();
    // The loadout of the running game, loaded on first use.
    [[nodiscard]] static Game::Shop::Loadout& CurrentLoadout();
    // The progress reset: the stored loadout and model choice are cleared, and the running
    // game's loadout is read again (a new one) on its next use.
    static void ClearLoadout();

    // Stores the model choice (0: the default model) and flushes the store.
    static void SavePlayerChangerID(int ID);
    // The stored model choice; 0, stored, when none is.
    [[nodiscard]] static int LoadPlayerChangerID();
    // The flag an old save kept under a weapon's name; false when none.
    [[nodiscard]] static bool GetOldWeapon(std::string_view weaponName);

    engine::Ptr<::WeaponController> weaponController;

private:
    static inline std::shared_ptr<Game::Shop::Loadout> currentLoadout;
    static inline engine::Ptr<PlayerStoreProfile> instance;
};
