#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Game::GlobalComponent {
class ObjectRespawner;
}

// The city's three sets of hidden collectibles, one respawn spot an element, all under one
// container. It stores which spots were collected ("Collections", one flag a spot, written at
// every take), so that a collected element never comes back, also after a restart; it counts
// each set, reports every take, and the take that completes a set raises the hub's
// collection notification.
class CollectionPickUpsManager : public engine::Component {
public:
    using ObjectRespawner = Game::GlobalComponent::ObjectRespawner;

    enum class CollectionTypes { Freshner = 0, Fuel = 1, Wheel = 2 };
    static constexpr CollectionTypes AllCollectionTypes[] = {
        CollectionTypes::Freshner, CollectionTypes::Fuel, CollectionTypes::Wheel};
    static constexpr const char* CollectionsKey = "Collections";

    // What a set pays once its collected count reaches `count`.
    struct Reward {
        using RewardAction = std::function<void()>;

        Reward(CollectionTypes type, int countForStart, RewardAction actionForRewardDelegate)
            : collectionType(type), count(countForStart),
              Action(std::move(actionForRewardDelegate)) {}

        CollectionTypes collectionType;
        int count;
        RewardAction Action;
    };
    using OnElementTaken = engine::Delegate<void(CollectionTypes)>;

    // The stored manager, or the scene's one found on first use; none without one.
    [[nodiscard]] static CollectionPickUpsManager* Instance();

    // The initialisation, once: the spots, the stored flags, the counts and the rewards.
    void Awake() override;
    // Nothing for no object; each key's earlier entry is replaced.
    void OnPickupCreate(ObjectRespawner* respawner, engine::GameObject* pickupObject);
    // A collectible (or a weapon pick-up) was taken. One that no spot of the sets spawned is
    // ignored.
    void ElementWasTaken(engine::GameObject* elem);
    // Stores the flags (the hub calls it with its saves; every take does too).
    void SaveCollections();
    void LoadCollections();
    // Stores an all-false array; the flags in memory stay.
    void ResetCollections();
    void RefreshAmmount();
    void AddRevard();

    // The spots are the city's; they outlive the manager's entries within a scene.
    bool restart = false;
    engine::Ptr<engine::Transform> collectionsContainer;
    std::vector<ObjectRespawner*> collectionRespauners;
    std::vector<bool> collectinBools;
    std::map<const engine::GameObject*, ObjectRespawner*> pickUpRespawnerDict;
    std::map<const ObjectRespawner*, engine::Ptr<engine::GameObject>> respawnerPickUpDict;
    std::map<CollectionTypes, int> totalAmmount;
    std::map<CollectionTypes, int> countAmmount;
    engine::Delegate<void()> OnManagerInitAction;
    OnElementTaken OnElementTakenEvent;
    bool initialized = false;
    std::vector<Reward> RewardList;

private:
    void Init();
    // The type of the collectible the spot spawns, when its template carries one.
    [[nodiscard]] static const CollectionTypes* TypeOf(const ObjectRespawner* spot);

    static inline engine::Ptr<CollectionPickUpsManager> _instance;
};

void Reflect(engine::TypeBuilder<CollectionPickUpsManager::CollectionTypes>& type);
