#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"
#include "game/shop/AmmoTypes.h"

#include <memory>
#include <set>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

class PickUp;
class MoneyPickup;
class BulletsPickup;
class HealthPickup;
class EnergyPickup;
class WeaponPickup;
class CollectionPickup;

// The scene's pick-up templates of every kind and their sounds. Drops (money, ammunition,
// energy, health packs) are taken from the pool at a point; at most MaxPlacedPickups of them
// lie around, the oldest going first. It remembers what was taken, so that a respawn spot can
// tell a collected pick-up from one merely put away. A drop without a template logs an error
// and places nothing, so the death that asked for it goes on.
class PickUpManager : public engine::Component {
public:
    enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };
    enum class PickupType {
        Money = 0,
        Bullets = 1,
        HealthPack = 2,
        QuestItem = 3,
        EnegryPack = 4,
        Weapon = 5,
        Collection = 6,
    };

    static constexpr int MaxPlacedPickups = 20;
    static inline int MinMoney = 80;
    static inline int MaxMoney = 120;

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static PickUpManager* Instance();

    // Becomes the manager and sorts the templates by kind.
    void Awake() override;

    void GenerateMoneyOnPoint(const engine::Vector3& position);
    void GenerateEnergyOnPoint(const engine::Vector3& position);
    // Random picks one of the three sizes.
    void GenerateHealthPackOnPoint(const engine::Vector3& position, HealthPackType healthPackType);
    void GenerateBulletsOnPoint(const engine::Vector3& position, AmmoTypes bulletsType);

    // A copy of the template from the pool at the position, counted as a drop.
    void PlacePickupPrefab(engine::GameObject* pickupPrefab, const engine::Vector3& position);
    void RegisterPickup(PickUp* pickUp);
    // Makes room for one more drop: the oldest goes back to its pool and counts as taken.
    void ControllPickupsCount();
    // The pick-up's sound; then it counts as taken and no longer as a drop.
    void OnTakedPickup(PickUp* pickUp);
    void PickupSound(const PickUp* pickUp);
    [[nodiscard]] bool PickupWasTaked(const PickUp* pickUp) const {
        return takedPickup.contains(pickUp);
    }
    // A destroyed pick-up leaves both lists.
    void ForgetPickup(const PickUp* pickUp);

    std::vector<engine::Ptr<PickUp>> Pickups;
    std::shared_ptr<engine::AudioClip> MoneyPickupSound;
    std::shared_ptr<engine::AudioClip> BulletsPickupSound;
    std::shared_ptr<engine::AudioClip> HealthPackPickupSound;
    std::shared_ptr<engine::AudioClip> QuestItemPickupSound;
    std::shared_ptr<engine::AudioClip> WeaponItemPickupSound;

    // The templates of Pickups by kind, in array order.
    std::vector<engine::Ptr<MoneyPickup>> moneyPickupPrefabs;
    std::vector<engine::Ptr<BulletsPickup>> bulletsPickupPrefabs;
    std::vector<engine::Ptr<HealthPickup>> healthPackPrefabs;
    std::vector<engine::Ptr<EnergyPickup>> energyPackPrefabs;
    std::vector<engine::Ptr<WeaponPickup>> weaponPackPrefabs;
    std::vector<engine::Ptr<CollectionPickup>> CollectionPackPrefabs;

    // Placed here, oldest first.
    std::vector<engine::Ptr<PickUp>> dropedPickup;
    std::set<const PickUp*> takedPickup;

private:
    void SortPickups();

    static engine::Ptr<PickUpManager> instance;
};

void Reflect(engine::TypeBuilder<PickUpManager::HealthPackType>& type);
