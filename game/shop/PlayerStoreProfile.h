#pragma once

#include "engine/core/Component.h"
#include "game/shop/Loadout.h"

#include <memory>

// The player's saved equipment: the loadout of the running game and the saved choice of
// player model.
class PlayerStoreProfile : public engine::Component {
public:
    static constexpr const char* loadoutSavingKey = "Loadout";
    static constexpr const char* PlayerChangerIDName = "PlayerChangerID";

    // The stored loadout; a missing or unreadable one starts a new loadout, not saved until it
    // changes (the unreadable text stays in the store until then).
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

private:
    static inline std::shared_ptr<Game::Shop::Loadout> currentLoadout;
};
