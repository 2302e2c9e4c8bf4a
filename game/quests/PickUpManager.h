#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"
#include "game/weapons/Weapon.h"

#include <map>
#include <set>

namespace engine {
class GameObject;
}

class PickUp;

enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };

void Reflect(engine::TypeBuilder<HealthPackType>& type);

// Drops of money, bullets and health packs, taken from the pool at a point. A drop without an
// assigned template logs an error and places nothing.
class PickUpManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static PickUpManager* Instance();

    void Awake() override;

    void GenerateMoneyOnPoint(const engine::Vector3& position);
    void GenerateEnergyOnPoint(const engine::Vector3& position);
    // Random picks one of the three sizes.
    void GenerateHealthPackOnPoint(const engine::Vector3& position, HealthPackType type);
    void GenerateBulletsOnPoint(const engine::Vector3& position, AmmoTypes type);
    // A pick-up was taken: a respawn spot brings it back only after its respawn time.
    void OnTakedPickup(const PickUp* pickUp) { takedPickup.insert(pickUp); }
    [[nodiscard]] bool PickupWasTaked(const PickUp* pickUp) const {
        return takedPickup.contains(pickUp);
    }

    engine::Ptr<engine::GameObject> MoneyPickup;
    engine::Ptr<engine::GameObject> EnergyPickup;
    std::map<HealthPackType, engine::Ptr<engine::GameObject>> HealthPickups;
    std::map<AmmoTypes, engine::Ptr<engine::GameObject>> BulletsPickups;
    std::set<const PickUp*> takedPickup;

private:
    void Place(engine::GameObject* prefab, const engine::Vector3& position);

    static engine::Ptr<PickUpManager> instance;
};
