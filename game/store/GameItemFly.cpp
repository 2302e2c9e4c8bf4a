/*
 * Switches one flight setting on the player's animation controller. Enable and Disable share
 * Switch, and Disable resets animation and movement only after the setting is off.
 */
#include "game/store/GameItemFly.h"

#include "engine/core/GameObject.h"
#include "game/characters/AnimationController.h"
#include "game/characters/PlayerManager.h"

void GameItemFly::Switch(bool on) {
    PlayerManager* players = PlayerManager::Instance();
    auto* animation = players != nullptr ? players->AnimationController.get() : nullptr;
    if (animation == nullptr) {
        return;
    }
    // One setting changes per item: with both flags set, the explosion one wins.
    if (ExplosionInvulnerInFly) {
        animation->RDExpInvulOnFly = on;
    } else if (CollisionInvulnerInFly) {
        animation->RDCollInvulOnFly = on;
    } else {
        animation->UseSuperFly = on;
        if (engine::GameObject* button = FlyButton.get()) {
            button->SetActive(on);
        }
    }
}

void GameItemFly::Enable() {
    Switch(true);
}

void GameItemFly::Disable() {
    Switch(false);
    PlayerManager* players = PlayerManager::Instance();
    if (players == nullptr) {
        return;
    }
    // The two resets are checked separately, so a missing animation controller does not keep the
    // move state from being reset.
    if (auto* animation = players->AnimationController.get()) {
        animation->Reset();
    }
    if (auto* player = players->Player.get()) {
        player->ResetMoveState();
    }
}
