#include "game/quests/PickUpManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "game/core/PoolManager.h"

#include <string>

engine::Ptr<PickUpManager> PickUpManager::instance;

void Reflect(engine::TypeBuilder<HealthPackType>& type) {
    type.Name("HealthPackType")
        .Value("Random", HealthPackType::Random)
        .Value("Small", HealthPackType::Small)
        .Value("Medium", HealthPackType::Medium)
        .Value("Large", HealthPackType::Large);
}

PickUpManager* PickUpManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PickUpManager>();
    }
    return instance.get();
}

void PickUpManager::Awake() {
    instance = this;
}

void PickUpManager::GenerateMoneyOnPoint(const engine::Vector3& position) {
    if (!MoneyPickup) {
        engine::Log::Error("Pickup Money not assigned!");
        return;
    }
    Place(MoneyPickup.get(), position);
}

void PickUpManager::GenerateEnergyOnPoint(const engine::Vector3& position) {
    if (!EnergyPickup) {
        engine::Log::Error("Pickup Energy not assigned!");
        return;
    }
    Place(EnergyPickup.get(), position);
}

void PickUpManager::GenerateHealthPackOnPoint(const engine::Vector3& position,
                                              HealthPackType type) {
    if (type == HealthPackType::Random) {
        type = static_cast<HealthPackType>(engine::Random::Range(0, 3));
    }
    auto found = HealthPickups.find(type);
    if (found == HealthPickups.end() || !found->second) {
        engine::Log::Error("Pickup for Helathpack type of " + std::string(engine::EnumName(type)) +
                           " not assigned!");
        return;
    }
    Place(found->second.get(), position);
}

void PickUpManager::GenerateBulletsOnPoint(const engine::Vector3& position, AmmoTypes type) {
    auto found = BulletsPickups.find(type);
    if (found == BulletsPickups.end() || !found->second) {
        engine::Log::Error("Pickup bullets for weapon " + std::string(engine::EnumName(type)) +
                           " not assigned!");
        return;
    }
    Place(found->second.get(), position);
}

void PickUpManager::Place(engine::GameObject* prefab, const engine::Vector3& position) {
    PoolManager::Instance().GetFromPool(prefab, position, engine::Quaternion::identity);
}
