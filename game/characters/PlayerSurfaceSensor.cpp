/*
 * Wraps the water sensor's life cycle for the player: setup hooks the resurrection event, then
 * each physics step runs the base measurement first and uses its result for drowning in vehicles
 * and the underwater depth.
 */
#include "game/characters/PlayerSurfaceSensor.h"

#include "game/camera/UnderwaterEffect.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"

namespace Game::Character {

void PlayerSurfaceSensor::Awake() {
    WaterSensor::Awake();
    groundHeight = defaultSurfaceHeight;
    underwaterEffect = UnderwaterEffect::Instance();
}

void PlayerSurfaceSensor::Init() {
    WaterSensor::Init();
    // Without a player the token stays invalid, so a later Init can still register.
    if (!player) {
        return;
    }
    // Added beside the other resurrection listeners (never replacing them), once; skipped
    // once the sensor is gone.
    PlayerDieManager* dieManager = PlayerDieManager::Instance();
    if (dieManager != nullptr && !resurrectToken.valid()) {
        resurrectToken =
            dieManager->PlayerResurrectEvent.Add(this, [this](float time) { OnResurrect(time); });
    }
}

void PlayerSurfaceSensor::FixedUpdate() {
    WaterSensor::FixedUpdate();
    if (CharacterController::Player* body = player.get()) {
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        // GetInOutVehicle disables the Player component for a seated body, so the drowning check
        // is driven from here.
        if (interactions != nullptr && interactions->inVehicle) {
            body->CheckDrowning();
        }
    }
    if (::UnderwaterEffect* effect = underwaterEffect.get()) {
        // With neither flag set, the effect keeps the last depth it was given.
        if (currSurfaceStatePack.AboveWater || currSurfaceStatePack.InWater) {
            effect->SetDepth(waterHeight);
        }
    }
}

} // namespace Game::Character
