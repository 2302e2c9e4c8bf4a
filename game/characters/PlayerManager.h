#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/characters/Player.h"

namespace engine {
class GameObject;
}

// The scene singleton through which the game reaches the player. For now the current body and
// its shared ragdoll.
class PlayerManager : public engine::Component {
public:
    // The stored manager; when none is stored, the scene is searched.
    [[nodiscard]] static PlayerManager* Instance();

    void Awake() override;

    // What enemies should hit: for now the body (the vehicle's driver record and the ragdoll's
    // health come with the vehicles and the NPC ragdolls).
    [[nodiscard]] Game::Character::CharacterController::HitEntity* PlayerAsTarget() const;
    // The ragdoll of the body in use, kept hidden until needed; made from the body's Ragdoll
    // template the first time.
    [[nodiscard]] engine::GameObject* PlayerRagdoll();

    engine::Ptr<Game::Character::CharacterController::Player> Player;
    engine::Ptr<engine::GameObject> playerRagdollInstance;

private:
    static engine::Ptr<PlayerManager> instance;
};
