/*
 * Creates zombies and worms from two templates, at the spawner's own position or at a given one.
 * All the spawn methods end in one helper that ignores a template that is not set, so a spawner
 * with only one template still works.
 */
#include "game/camerademo/ZombieSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"

namespace {
constexpr int HellSize = 10;

void SpawnAt(const engine::GameObject* prefab, const engine::Vector3& position) {
    if (prefab != nullptr) {
        engine::Instantiate(prefab, position, engine::Quaternion::identity);
    }
}
} // namespace

engine::Ptr<ZombieSpawner> ZombieSpawner::instance;

ZombieSpawner* ZombieSpawner::Instance() {
    return instance.get();
}

void ZombieSpawner::Awake() {
    instance = this;
}

void ZombieSpawner::SpawnZombie() {
    SpawnZombieAt(transform()->position());
}

void ZombieSpawner::SpawnWorm() {
    SpawnWormAt(transform()->position());
}

void ZombieSpawner::SpawnZombieAt(const engine::Vector3& position) {
    SpawnAt(ZombiePrefab.get(), position);
}

void ZombieSpawner::SpawnWormAt(const engine::Vector3& position) {
    SpawnAt(WormPrefab.get(), position);
}

void ZombieSpawner::SpawnHell() {
    for (int i = 0; i < HellSize; ++i) {
        SpawnZombie();
        SpawnWorm();
    }
}

void ZombieSpawner::SpawnHellOnce() {
    if (spawnHell) {
        return;
    }
    // The flag is raised before the horde is created, so a further call made meanwhile would
    // return at once. Calling SpawnHell directly leaves the flag alone.
    spawnHell = true;
    SpawnHell();
}
