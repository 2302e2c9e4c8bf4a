#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/city/RespawnedObjectType.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace Game::Character::CharacterController {
class HitEntity;
}
class PickUp;

namespace Game::GlobalComponent {

// A fixed spot that keeps one pooled object spawned there: each time it is enabled (its
// sector switched on, or code asks) it takes a new one from the pool when it has none and
// RespawnTime has passed since it lost the last, and parents it under the spot's parent. An
// object back in its pool is forgotten; one that was killed or taken starts the respawn
// time, one put away unharmed (its sector stashed) comes back at the next enable. A spawned
// NPC gets its quiet brain (the combat one for a guard); a collected collectible never
// comes back.
class ObjectRespawner : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    // The health entity of a spawned entity (searched among its children), installed with
    // the registry's rules; without it, or without an entity, a spawned entity counts as
    // returned unharmed.
    using EntityOf = std::function<HitEntity*(engine::GameObject& object)>;
    static void InstallEntityOf(EntityOf of);

    void OnEnable() override;

    // The enable steps: spawn when due, then switch the object on under the spot's parent.
    virtual void Respawn();
    void SetIsTaken(bool taken) { isTaken = taken; }
    void SetCollectionRespawner() { ObjectType = RespawnedObjectType::CollectionItem; }

    engine::Ptr<engine::GameObject> ObjectPrefab;
    RespawnedObjectType ObjectType = RespawnedObjectType::None;
    float RespawnTime = 60.0f;
    bool SpawnGuardNpc = false;
    bool SpawnManiacNpc = false;
    bool isTaken = false;
    bool DebugVal = false;
    engine::Ptr<engine::GameObject> controlledObject;
    float lostControllTime = 0.0f;
    bool awaked = false;

protected:
    // First enable: the editor's placeholder (the first child) goes, and the first spawn is
    // due at once.
    void Prepare();
    // What a spawned object is (an NPC takes its brains here); the before-return callback
    // reads what it noted.
    void Adopt(engine::GameObject& spawned, HitEntity*& entity, PickUp*& pickup);

private:
    static inline EntityOf entityOf;
};

} // namespace Game::GlobalComponent
