/*
 * Tracks which collectible spots have been emptied and acts when a set is complete. Spots and
 * flags are two lists matched by index; Init fills both, loads the stored flags, counts each set
 * and builds its reward from the total. OnPickupCreate ties a spawned object to its spot, and
 * ElementWasTaken follows that link back to set the flag, recount, save, and then tell the log,
 * the listeners and the rewards. Because flags are stored by index, the spots have to be found in
 * the same order on every run.
 */
#include "game/quests/CollectionPickUpsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"
#include "game/ui/InGameLogManager.h"

#include <algorithm>
#include <exception>

namespace {

// Names the entry for the number of stored flags. The flags have keys of their own, the first
// being Collections0.
std::string LengthKey() {
    return std::string(CollectionPickUpsManager::CollectionsKey) +
           std::string(BaseProfile::ArrayLengthInteline);
}

// One flag after the other: a flag that does not read counts as not collected, and the
// others stay.
std::vector<bool> ReadFlags(std::size_t count) {
    std::vector<bool> flags(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = CollectionPickUpsManager::CollectionsKey + std::to_string(i);
        try {
            flags[i] = BaseProfile::ResolveValueWitoutDefault<bool>(key);
        } catch (const std::exception& e) {
            engine::Log::Error("Collections: the flag " + key + " does not read (" + e.what() +
                               "); it counts as not collected");
        }
    }
    return flags;
}

} // namespace

void Reflect(engine::TypeBuilder<CollectionPickUpsManager::CollectionTypes>& type) {
    using CollectionTypes = CollectionPickUpsManager::CollectionTypes;
    type.Name("CollectionPickUpsManager+CollectionTypes")
        .Value("Freshner", CollectionTypes::Freshner)
        .Value("Fuel", CollectionTypes::Fuel)
        .Value("Wheel", CollectionTypes::Wheel);
}

// Finding the manager this way does not initialise it; that waits for Awake.
CollectionPickUpsManager* CollectionPickUpsManager::Instance() {
    if (!_instance) {
        _instance = engine::FindObjectOfType<CollectionPickUpsManager>();
    }
    return _instance.get();
}

void CollectionPickUpsManager::Awake() {
    _instance = this;
    Init();
}

void CollectionPickUpsManager::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    const QwestHooks& hooks = QwestHooks::Get();
    collectionRespauners = hooks.RespawnersUnder(collectionsContainer.get());
    // Reset before the load below, so that the load reads back the cleared flags; the reset takes
    // its length from the spots found above.
    if (restart) {
        ResetCollections();
    }
    // Sized before the load, which stores this list as it stands when nothing is stored yet.
    collectinBools.assign(collectionRespauners.size(), false);
    LoadCollections();
    // A collected spot's element spawned before the flags were read goes: it must not be
    // taken again. The others stay where they lie.
    for (std::size_t i = 0; i < collectionRespauners.size(); ++i) {
        hooks.SetCollectionSpot(collectionRespauners[i], collectinBools[i]);
        engine::GameObject* spawned = hooks.SpotObject(collectionRespauners[i]);
        if (collectinBools[i] && spawned != nullptr && PoolManager::Exists()) {
            PoolManager::Instance().ReturnToPool(spawned);
        }
    }
    // Counted before the rewards are built, since each reward copies its set's total.
    RefreshAmmount();
    AddRevard();
    OnManagerInitAction.Invoke();
}

// With 3 spots and nothing stored, the first pass writes 3 false flags and the second reads them.
// With 5 flags stored for 3 spots, the first pass replaces them with 3 false ones and the second
// reads those. With no spots and 5 flags stored, the first pass writes an empty array and the
// second finds length 0 and stops.
void CollectionPickUpsManager::LoadCollections() {
    const std::size_t spots = collectionRespauners.size();
    // Each pass either reads the flags or stores what the next pass reads.
    for (int pass = 0; pass < 3; ++pass) {
        const int length = BaseProfile::ResolveValue<int>(LengthKey(), 0);
        if (length == 0) {
            BaseProfile::StoreArray(collectinBools, CollectionsKey);
            if (spots == 0) {
                collectinBools.clear(); // no spots: nothing to read back
                return;
            }
            continue;
        }
        if (length != static_cast<int>(spots)) {
            engine::Log::Warning("Collections: " + std::to_string(length) + " flags stored for " +
                                 std::to_string(spots) + " spots; every set starts again");
            BaseProfile::StoreArray(std::vector<bool>(spots, false), CollectionsKey);
            continue;
        }
        collectinBools = ReadFlags(spots);
        return;
    }
}

void CollectionPickUpsManager::ResetCollections() {
    BaseProfile::StoreArray(std::vector<bool>(collectionRespauners.size(), false), CollectionsKey);
}

void CollectionPickUpsManager::SaveCollections() {
    // Before Init the list is empty, and storing it would wipe the saved flags.
    if (initialized) {
        BaseProfile::StoreArray(collectinBools, CollectionsKey);
    }
}

void CollectionPickUpsManager::OnPickupCreate(ObjectRespawner* respawner,
                                              engine::GameObject* pickupObject) {
    if (pickupObject == nullptr) {
        return;
    }
    pickUpRespawnerDict[pickupObject] = respawner;
    respawnerPickUpDict[respawner] = pickupObject;
}

// Reads the type from what the spot spawns, not from the object taken, so it also works for a spot
// that is empty now. The pointer leads into the template's component; null means the spot belongs
// to no set.
const CollectionPickUpsManager::CollectionTypes*
CollectionPickUpsManager::TypeOf(const ObjectRespawner* spot) {
    const engine::GameObject* prefab = QwestHooks::Get().SpotTemplate(spot);
    const CollectionPickup* element =
        prefab != nullptr ? prefab->GetComponentInChildren<CollectionPickup>(true) : nullptr;
    return element != nullptr ? &element->CollectionType : nullptr;
}

void CollectionPickUpsManager::RefreshAmmount() {
    const QwestHooks& hooks = QwestHooks::Get();
    for (CollectionTypes type : AllCollectionTypes) {
        int total = 0;
        int count = 0;
        for (std::size_t i = 0; i < collectionRespauners.size(); ++i) {
            ObjectRespawner* spot = collectionRespauners[i];
            const bool collected = i < collectinBools.size() && collectinBools[i];
            // A take just sets its flag and leaves it to this recount to mark the spot as
            // collected.
            if (collected) {
                hooks.SetCollectionSpot(spot, true);
            }
            const CollectionTypes* spawns = TypeOf(spot);
            if (spawns != nullptr && *spawns == type) {
                ++total;
                count += collected ? 1 : 0;
            }
        }
        totalAmmount[type] = total;
        countAmmount[type] = count;
    }
}

// Appends to the list, so a second call would double each reward; Init's guard keeps its own call
// to one.
void CollectionPickUpsManager::AddRevard() {
    for (CollectionTypes type : AllCollectionTypes) {
        const std::string name(engine::EnumName(type));
        // The name is captured by copy because the action outlives this loop, and the hub is
        // looked up when the set completes.
        RewardList.emplace_back(type, totalAmmount[type], [name] {
            if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
                hub->Event->PickUpCollectionEvent(name);
            }
        });
    }
}

void CollectionPickUpsManager::ElementWasTaken(engine::GameObject* elem) {
    const auto found = pickUpRespawnerDict.find(elem);
    if (found == pickUpRespawnerDict.end()) {
        return; // a weapon pick-up lying anywhere else
    }
    // Read before the erase, which invalidates the iterator.
    const ObjectRespawner* spot = found->second;
    // The entry served its take; a pooled copy spawned elsewhere later is not this spot's.
    pickUpRespawnerDict.erase(found);
    for (std::size_t i = 0; i < collectionRespauners.size() && i < collectinBools.size(); ++i) {
        if (collectionRespauners[i] == spot) {
            collectinBools[i] = true;
            break;
        }
    }
    RefreshAmmount();
    // At once: a game killed before the next save would give the element back, to be paid
    // again.
    SaveCollections();
    const CollectionTypes* spawns = TypeOf(spot);
    if (spawns == nullptr) {
        return; // a weapon pick-up at a collectible spot
    }
    const CollectionTypes type = *spawns;
    const std::string name(engine::EnumName(type));
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::Collect,
                                "You have collected " + std::to_string(countAmmount[type]) + " / " +
                                    std::to_string(totalAmmount[type]) + " of " + name);
    }
    OnElementTakenEvent.Invoke(type);
    // With 10 Fuel spots, the take that brings the count from 9 to 10 matches the reward's count
    // and runs its action; the nine before it do not.
    for (const Reward& reward : RewardList) {
        if (reward.collectionType == type && reward.count == countAmmount[type] && reward.Action) {
            reward.Action();
        }
    }
}
