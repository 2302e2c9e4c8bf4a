#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <map>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {
class ObjectRespawner;
}

// The city's collectible sets. For now what the respawn spots report (which spot spawned
// which collectible) and the hub's save call.
class CollectionPickUpsManager : public engine::Component {
public:
    using ObjectRespawner = Game::GlobalComponent::ObjectRespawner;

    // The stored manager, or the scene's one found on first use.
    [[nodiscard]] static CollectionPickUpsManager* Instance();

    void Awake() override;
    // Nothing for no object; each key's earlier entry is replaced.
    void OnPickupCreate(ObjectRespawner* respawner, engine::GameObject* pickupObject);
    // Stores the sets' progress; the sets come with the collections, so nothing is stored yet.
    void SaveCollections() {}

    // The spots are the city's; they outlive their objects' entries within a scene.
    std::map<const engine::GameObject*, ObjectRespawner*> pickUpRespawnerDict;
    std::map<const ObjectRespawner*, engine::Ptr<engine::GameObject>> respawnerPickUpDict;

private:
    static inline engine::Ptr<CollectionPickUpsManager> _instance;
};
