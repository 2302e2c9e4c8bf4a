/*
 * Switches one of two rope flags on the player's animation controller; without a controller
 * nothing changes, not even the button.
 */
#include "game/store/GameItemRope.h"

#include "engine/core/GameObject.h"
#include "game/characters/AnimationController.h"
#include "game/characters/PlayerManager.h"

void GameItemRope::Switch(bool on) {
    PlayerManager* players = PlayerManager::Instance();
    auto* animation = players != nullptr ? players->AnimationController.get() : nullptr;
    if (animation == nullptr) {
        return;
    }
    if (UseInFly) {
        // The in-flight variant leaves the plain rope flag and the button as they are.
        animation->UseRopeWhileFlying = on;
        return;
    }
    animation->useRope = on;
    if (engine::GameObject* button = ShotRopeButton.get()) {
        button->SetActive(on);
    }
}
