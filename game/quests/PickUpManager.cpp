/*
 * Sorts the scene's pick-up templates by kind and places copies of them from the pool. Each
 * Generate method finds a fitting template and hands it to PlacePickupPrefab, which registers the
 * copy as a drop. Registering first makes room under the limit. Drops sit in dropedPickup in order
 * of age, and a take moves one from there to takedPickup. That set holds raw pointers, so pick-ups
 * report their own destruction through ForgetPickup.
 */
#include "game/quests/PickUpManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/quests/BulletsPickup.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/EnergyPickup.h"
#include "game/quests/HealthPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/WeaponPickup.h"

#include <algorithm>
#include <string>

engine::Ptr<PickUpManager> PickUpManager::instance;

void Reflect(engine::TypeBuilder<PickUpManager::HealthPackType>& type) {
    using HealthPackType = PickUpManager::HealthPackType;
    type.Name("PickUpManager+HealthPackType")
        .Value("Random", HealthPackType::Random)
        .Value("Small", HealthPackType::Small)
        .Value("Medium", HealthPackType::Medium)
        .Value("Large", HealthPackType::Large);
}

PickUpManager* PickUpManager::Instance() {
    // The search also serves callers that run before Awake has stored the manager.
    if (!instance) {
        instance = engine::FindObjectOfType<PickUpManager>();
    }
    return instance.get();
}

void PickUpManager::Awake() {
    instance = this;
    SortPickups();
}

void PickUpManager::SortPickups() {
    // An empty entry fails every cast and is skipped, as is a kind without a list here, such as
    // QuestPickUp.
    for (const engine::Ptr<PickUp>& entry : Pickups) {
        PickUp* pickUp = entry.get();
        if (auto* bullets = dynamic_cast<BulletsPickup*>(pickUp)) {
            bulletsPickupPrefabs.emplace_back(bullets);
        } else if (auto* health = dynamic_cast<HealthPickup*>(pickUp)) {
            healthPackPrefabs.emplace_back(health);
        } else if (auto* money = dynamic_cast<MoneyPickup*>(pickUp)) {
            moneyPickupPrefabs.emplace_back(money);
        } else if (auto* energy = dynamic_cast<EnergyPickup*>(pickUp)) {
            energyPackPrefabs.emplace_back(energy);
        } else if (auto* weapon = dynamic_cast<WeaponPickup*>(pickUp)) {
            weaponPackPrefabs.emplace_back(weapon);
        } else if (auto* collection = dynamic_cast<CollectionPickup*>(pickUp)) {
            CollectionPackPrefabs.emplace_back(collection);
        }
    }
}

void PickUpManager::GenerateMoneyOnPoint(const engine::Vector3& position) {
    // The first template still present is used; empty entries are passed over.
    const auto found = std::ranges::find_if(moneyPickupPrefabs, [](const auto& p) { return p; });
    if (found == moneyPickupPrefabs.end()) {
        engine::Log::Error("Pickup Money not assigned!");
        return;
    }
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::GenerateEnergyOnPoint(const engine::Vector3& position) {
    // The search runs backwards, so with several energy templates the last one in the list is
    // placed.
    const auto found = std::ranges::find_if(energyPackPrefabs.rbegin(), energyPackPrefabs.rend(),
                                            [](const auto& p) { return p; });
    if (found == energyPackPrefabs.rend()) {
        engine::Log::Error("Energy prefab not assigned!");
        return;
    }
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::GenerateHealthPackOnPoint(const engine::Vector3& position,
                                              HealthPackType healthPackType) {
    HealthPackType type = healthPackType;
    if (type == HealthPackType::Random) {
        // The upper bound is excluded, so the roll gives 0, 1 or 2, which are the values of Small,
        // Medium and Large. Changing those values means changing this range.
        type = static_cast<HealthPackType>(engine::Random::Range(0, 3));
    }
    const auto found = std::ranges::find_if(
        healthPackPrefabs, [type](const auto& p) { return p && p->HealthPackType == type; });
    if (found == healthPackPrefabs.end()) {
        // Named as asked: "Random" when the random size has no template.
        engine::Log::Error("Pickup for Helathpack type of " +
                           std::string(engine::EnumName(healthPackType)) + " not assigned!");
        return;
    }
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::GenerateBulletsOnPoint(const engine::Vector3& position, AmmoTypes bulletsType) {
    const auto found = std::ranges::find_if(bulletsPickupPrefabs, [bulletsType](const auto& p) {
        return p && p->BulletType == bulletsType;
    });
    if (found == bulletsPickupPrefabs.end()) {
        engine::Log::Error("Pickup bullets for weapon " +
                           std::string(engine::EnumName(bulletsType)) + " not assigned!");
        return;
    }
    PlacePickupPrefab((*found)->gameObject(), position);
}

void PickUpManager::PlacePickupPrefab(engine::GameObject* pickupPrefab,
                                      const engine::Vector3& position) {
    engine::GameObject* placed =
        PoolManager::Instance().GetFromPool(pickupPrefab, position, engine::Quaternion::identity);
    // When the pool gives nothing, or the copy has no PickUp component, nothing is registered and
    // the object does not count towards the limit.
    if (PickUp* pickUp = placed != nullptr ? placed->GetComponent<PickUp>() : nullptr) {
        RegisterPickup(pickUp);
    }
}

void PickUpManager::RegisterPickup(PickUp* pickUp) {
    // Room is made before the new drop is added, so the list never grows past MaxPlacedPickups
    // here.
    ControllPickupsCount();
    // A copy put away by its sector is still listed; placed again, it counts once, as new.
    std::erase_if(dropedPickup, [pickUp](const auto& p) { return p.get() == pickUp; });
    dropedPickup.emplace_back(pickUp);
    // The pool reuses objects, so the same pointer may still be marked as taken from an earlier
    // life.
    takedPickup.erase(pickUp);
}

void PickUpManager::ControllPickupsCount() {
    // Destroyed entries go first: they must not use up the limit, and front() below must point to
    // a live object.
    std::erase_if(dropedPickup, [](const auto& p) { return !p; });
    // With a limit of 20, 19 listed drops leave room for one more; at 20 the oldest is removed,
    // and the new one becomes the twentieth again.
    if (static_cast<int>(dropedPickup.size()) < MaxPlacedPickups) {
        return;
    }
    PickUp* oldest = dropedPickup.front().get();
    PoolManager::Instance().ReturnToPool(oldest->gameObject());
    dropedPickup.erase(dropedPickup.begin());
    // Marked only after the return to the pool. The object lives on there, so the pointer stays
    // usable as a key.
    takedPickup.insert(oldest);
}

void PickUpManager::OnTakedPickup(PickUp* pickUp) {
    // The sound needs the pick-up where it lies, so it is played before the caller returns the
    // object to the pool.
    PickupSound(pickUp);
    takedPickup.insert(pickUp);
    std::erase_if(dropedPickup, [pickUp](const auto& p) { return p.get() == pickUp; });
}

void PickUpManager::PickupSound(const PickUp* pickUp) {
    std::shared_ptr<engine::AudioClip> clip;
    // The kind is found by casting, so a new kind needs its own branch to be heard. Health and
    // energy share one clip, as do quest items and collection pieces.
    if (dynamic_cast<const MoneyPickup*>(pickUp) != nullptr) {
        clip = MoneyPickupSound;
    } else if (dynamic_cast<const BulletsPickup*>(pickUp) != nullptr) {
        clip = BulletsPickupSound;
    } else if (dynamic_cast<const HealthPickup*>(pickUp) != nullptr ||
               dynamic_cast<const EnergyPickup*>(pickUp) != nullptr) {
        clip = HealthPackPickupSound;
    } else if (dynamic_cast<const QuestPickUp*>(pickUp) != nullptr ||
               dynamic_cast<const CollectionPickup*>(pickUp) != nullptr) {
        clip = QuestItemPickupSound;
    }
    // No clip means a silent take; the bookkeeping in OnTakedPickup goes on regardless.
    if (!clip) {
        return;
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlayCustomClipAtPoint(pickUp->transform()->position(), clip);
    }
}

void PickUpManager::ForgetPickup(const PickUp* pickUp) {
    // The address is used only as a key here. Left in the set, it could make a later object at the
    // same address look taken.
    takedPickup.erase(pickUp);
    // The sweep also drops entries that are already empty.
    std::erase_if(dropedPickup, [pickUp](const auto& p) { return !p || p.get() == pickUp; });
}
