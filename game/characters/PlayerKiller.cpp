/*
 * Sets the kill button's visibility once at wake-up and turns each press of the kill key into a
 * Die() call on the player's target.
 */
#include "game/characters/PlayerKiller.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"
#include "game/characters/PlayerManager.h"

void PlayerKiller::Awake() {
    if (engine::GameObject* button = KillButton.get()) {
        button->SetActive(engine::Application::isDevelopmentBuild());
    }
}

void PlayerKiller::Update() {
    // Only the button is a development-build thing; the key is read in every build.
    if (engine::Input::GetKeyDown(KillKey)) {
        KillPlayer();
    }
}

void PlayerKiller::KillPlayer() {
    // With no manager, or no target from it, the call does nothing.
    PlayerManager* players = PlayerManager::Instance();
    if (Game::Character::CharacterController::HitEntity* target =
            players != nullptr ? players->PlayerAsTarget() : nullptr) {
        target->Die();
    }
}
