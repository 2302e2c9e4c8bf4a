#pragma once

#include "engine/core/Component.h"

// The player's saved equipment. For now the saved choice of player model.
class PlayerStoreProfile : public engine::Component {
public:
    static constexpr const char* PlayerChangerIDName = "PlayerChangerID";

    // Stores the model choice (0: the default model) and flushes the store.
    static void SavePlayerChangerID(int ID);
};
