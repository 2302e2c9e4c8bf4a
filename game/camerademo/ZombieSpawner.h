#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

// Creates demo enemies from their templates, one at a time or as a horde.
class ZombieSpawner : public engine::Component {
public:
    [[nodiscard]] static ZombieSpawner* Instance();

    void Awake() override;

    void SpawnZombie();
    void SpawnWorm();
    void SpawnZombieAt(const engine::Vector3& position);
    void SpawnWormAt(const engine::Vector3& position);
    // 10 zombies and 10 worms, alternately.
    void SpawnHell();
    // SpawnHell, the first time only.
    void SpawnHellOnce();

    engine::Ptr<engine::GameObject> ZombiePrefab;
    engine::Ptr<engine::GameObject> WormPrefab;

private:
    static engine::Ptr<ZombieSpawner> instance;
    bool spawnHell = false;
};
