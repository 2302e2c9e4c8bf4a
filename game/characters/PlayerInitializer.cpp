/*
 * Brings up a player body from its own components: links still empty are looked up first, then
 * animation, weapons, body and surface sensor start in that order. A part that is not found is
 * skipped, and the others still start.
 */
#include "game/characters/PlayerInitializer.h"

#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/SurfaceSensor.h"
#include "game/weapons/WeaponController.h"

void PlayerInitializer::Initialaize() {
    using Game::Character::CharacterController::AnimationController;
    using Game::Character::CharacterController::Player;
    if (!PlayerAm) {
        PlayerAm = GetComponent<AnimationController>();
    }
    if (!PlayerWc) {
        PlayerWc = GetComponent<::WeaponController>();
    }
    if (!PlayerStatus) {
        PlayerStatus = GetComponent<Player>();
    }
    if (!WaterSensor) {
        WaterSensor = GetComponentInChildren<Game::Character::SurfaceSensor>(true);
    }
    if (AnimationController* animation = PlayerAm.get()) {
        animation->Initialization();
    }
    if (::WeaponController* weapons = PlayerWc.get()) {
        weapons->Initialization();
    }
    if (Player* body = PlayerStatus.get()) {
        body->Initialization(true, true);
        // Copied only after Initialization, so that the stats begin with the Health the body holds
        // once it has been set up.
        body->stats.health = body->Health;
    }
    if (Game::Character::SurfaceSensor* sensor = WaterSensor.get()) {
        sensor->Init();
    }
}
