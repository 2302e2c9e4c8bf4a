#pragma once

#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/city/ObjectRespawner.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>

namespace Game::GlobalComponent {

// The practice spot of the tutorial: keeps one NPC standing a metre above the spot. Every two
// seconds, while the spot is free (nothing solid in a small sphere there), under its limit
// of spawns and RespawnTime after it last lost its NPC, it takes a new one from the pool, or
// sends back the one it has once it was led maxDistance away. Any return counts as a loss.
class TrainingObjectRespawner : public ObjectRespawner {
public:
    static constexpr float SlowUpdateTime = 2.0f;
    static constexpr float WaitAfterReturn = 1.0f;

    TrainingObjectRespawner() = default;
    // The settings; the slow update is made afresh at start.
    TrainingObjectRespawner(const TrainingObjectRespawner& other);

    void Start() override;
    void Update() override;
    // The enable steps of this kind: the same check as the slow update.
    void Respawn() override;

    // Under the limit, the spot free and the respawn time past the last loss.
    [[nodiscard]] bool CanSpawn() const;

    float maxDistance = 10.0f;
    // 0: no limit.
    int MaxNumberForSpawn = 0;
    engine::Vector3 offset{0.0f, 1.0f, 0.0f};
    engine::Vector3 positionForSpawn;
    float radius = 1.0f;
    int curSpawnNumber = 0;

private:
    void SlowUpdate();
    void Spawn();
    engine::Routine ReturnObject(engine::GameObject* object);

    std::optional<SlowUpdateProc> slowUpdateProc;
};

} // namespace Game::GlobalComponent
