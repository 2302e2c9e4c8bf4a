/*
 * Supplies the GPS manager with the player's position through a callback and, on each update,
 * switches GPS to match whether the player is in a vehicle.
 */
#include "game/traffic/GPSEnableHelper.h"

#include "engine/core/Transform.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/GPSManager.h"

void GPSEnableHelper::Awake() {
    // The manager sits below the bodies: it learns of the player's position from here.
    Game::GPS::GPSManager::PlayerPosition = []() -> std::optional<engine::Vector3> {
        // The player is looked up at every call, so a replaced or absent one is handled; the
        // lambda captures nothing and does not depend on this helper's lifetime.
        PlayerManager* players = PlayerManager::Instance();
        if (players == nullptr || !players->Player) {
            return std::nullopt;
        }
        return players->Player->transform()->position();
    };
}

void GPSEnableHelper::Start() {
    manager = GetComponent<Game::GPS::GPSManager>();
}

void GPSEnableHelper::Update() {
    if (!manager) {
        return;
    }
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        manager->EnableGPS(interactions->inVehicle);
    }
}
