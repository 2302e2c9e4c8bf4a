#include "game/shop/PlayerStoreProfile.h"

#include "game/core/BaseProfile.h"

void PlayerStoreProfile::SavePlayerChangerID(int ID) {
    BaseProfile::StoreValue<int>(ID, PlayerChangerIDName);
    BaseProfile::Save();
}
