#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

namespace engine {
class GameObject;
}

// The health entity on a ragdoll's parts. For now the way to the ragdoll's root; the hits
// passed to the ragdoll's own health come with the NPC ragdolls.
class RagdollDamageReciever : public Game::Character::CharacterController::HitEntity {
public:
    engine::Ptr<engine::GameObject> rootParent;
};
