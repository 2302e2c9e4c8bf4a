#include "game/store/GameItemPowerUp.h"

#include "game/store/StuffManager.h"

#include <algorithm>

void GameItemPowerUp::Activate() {
    isActive = true;
    auto& running = StuffManager::ActivePowerUps;
    if (std::find(running.begin(), running.end(), engine::Ptr<GameItemPowerUp>(this)) ==
        running.end()) {
        running.emplace_back(this);
    }
}

void GameItemPowerUp::Deactivate() {
    isActive = false;
    auto& running = StuffManager::ActivePowerUps;
    running.erase(std::remove(running.begin(), running.end(), engine::Ptr<GameItemPowerUp>(this)),
                  running.end());
}
