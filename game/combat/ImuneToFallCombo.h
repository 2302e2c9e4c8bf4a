#pragma once

#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"

namespace Game::Character::CharacterController {
class Player;
}

// Keeps the player on its feet: no ragdoll from collisions and/or explosions while it runs.
// The protections are counted flags others raise too, so the buff takes back exactly what it
// raised.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
public:
    void Start() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;

    bool CollisionInvul = false;
    bool ExplosionInvul = false;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    bool originalCollisionInvul = false;
    bool originalExplosionInvul = false;

private:
    int raisedCollisionInvul = 0;
    int raisedExplosionInvul = 0;
};
