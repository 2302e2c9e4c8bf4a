/*
 * Switches the kick component and its button together, but looks each up separately, so the button
 * follows even when no player or kick is found.
 */
#include "game/store/GameItemSuperKick.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/SuperKick.h"

void GameItemSuperKick::Switch(bool on) {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    if (player != nullptr) {
        if (auto* kick = player->GetComponentInChildren<Game::Character::SuperKick>(true)) {
            kick->SetEnabled(on);
        }
    }
    if (engine::GameObject* button = KickButton.get()) {
        button->SetActive(on);
    }
}
