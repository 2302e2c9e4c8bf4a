/*
 * Swaps the player for a chosen prefab and undoes the swap through PlayerManager, with both
 * handlers reachable by name.
 */
#include "game/characters/PlayerSwitchTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerManager.h"

void PlayerSwitchTest::RegisterMethods(engine::MethodTable& table) {
    table.Add("StartTest", &PlayerSwitchTest::StartTest);
    table.Add("StopTest", &PlayerSwitchTest::StopTest);
}

void PlayerSwitchTest::StartTest() {
    PlayerManager* players = PlayerManager::Instance();
    // The current player is required too, because its position is where the new model is placed.
    if (players == nullptr || players->Player == nullptr || NewPlayerPref == nullptr) {
        return;
    }
    players->SwitchPlayer(NewPlayerPref.get(), players->Player->transform()->position());
}

void PlayerSwitchTest::StopTest() {
    if (PlayerManager* players = PlayerManager::Instance()) {
        players->ResetPlayer();
    }
}
