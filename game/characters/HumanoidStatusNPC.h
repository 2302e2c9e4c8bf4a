#pragma once

#include "engine/core/Ptr.h"
#include "game/characters/HitEntity.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class BaseNPC;

// The health of a humanoid NPC. For now the ragdoll swap of a knocked-down NPC from its ragdoll
// template and the way to its root; the NPCs' own deaths and get-ups come with them.
class HumanoidStatusNPC : public Game::Character::CharacterController::HitEntity {
public:
    // Swaps the NPC for its ragdoll, which keeps `health`; initedRagdoll is the ragdoll put
    // out, null when the NPC has no ragdoll.
    virtual void ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll);
    // The same with the NPC's present health, able to get up when canWakeUp.
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll);
    // The ragdoll's "metarig/hips", or none without a ragdoll.
    [[nodiscard]] engine::Transform* GetRagdollHips() const;

    bool Ragdollable = true;
    engine::Ptr<::BaseNPC> BaseNPC;
    // The template the ragdoll is made from.
    engine::Ptr<engine::GameObject> RagdollPrefab;
    engine::Ptr<engine::GameObject> CurrentRagdoll;
};
