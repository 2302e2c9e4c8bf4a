#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/city/RespawnedObjectType.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

// A fixed spot that keeps one pooled object spawned there: each time it is enabled (its
// sector switched on, or code asks) it takes a new one from the pool when it has none and
// RespawnTime has passed since it lost the last, and parents it under the spot's parent. An
// object back in its pool is forgotten. For now the kinds' own handling (an NPC's brain, a
// pick-up taken, a collectible) is left to the city's spawning; what the garage's spot needs
// is here.
class ObjectRespawner : public engine::Component {
public:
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
};

} // namespace Game::GlobalComponent
