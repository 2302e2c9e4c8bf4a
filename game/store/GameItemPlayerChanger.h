#pragma once

#include "engine/core/Ptr.h"
#include "game/store/GameItemPowerUp.h"

namespace engine {
class GameObject;
}

// A power-up that turns the player into another robot model while it is on. For now its
// model; the change of body comes with the power-ups.
class GameItemPlayerChanger : public GameItemPowerUp {
public:
    engine::Ptr<engine::GameObject> NewPlayerPrefab;
};
