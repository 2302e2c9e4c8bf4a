/*
 * Keeps a practice NPC at a fixed point by a slow periodic check. SlowUpdate asks CanSpawn first,
 * then either sends a strayed NPC back to the pool or takes a new one through Spawn. The pool's
 * before-return event closes the loop: it clears controlledObject and stamps the loss time, from
 * which CanSpawn measures the next wait.
 */
#include "game/missions/TrainingObjectRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"

#include <algorithm>
#include <array>

namespace Game::GlobalComponent {

// The slow update is left out because its callback captures this: a copied one would drive the
// source object instead of the copy.
TrainingObjectRespawner::TrainingObjectRespawner(const TrainingObjectRespawner& other)
    : ObjectRespawner(other), maxDistance(other.maxDistance),
      MaxNumberForSpawn(other.MaxNumberForSpawn), offset(other.offset),
      positionForSpawn(other.positionForSpawn), radius(other.radius),
      curSpawnNumber(other.curSpawnNumber) {}

void TrainingObjectRespawner::Start() {
    // Fixed once at start: with the default offset, a spot at (10, 0, 5) spawns at (10, 1, 5).
    positionForSpawn = transform()->position() + offset;
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

void TrainingObjectRespawner::Update() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void TrainingObjectRespawner::Respawn() {
    if (!awaked) {
        Prepare();
    }
    // Before start the spawn position is not known yet; the first slow update comes then.
    if (slowUpdateProc) {
        SlowUpdate();
    }
}

bool TrainingObjectRespawner::CanSpawn() const {
    // The count only grows, so a limit of 3 means three spawns in all, not three at a time.
    if (MaxNumberForSpawn != 0 && curSpawnNumber >= MaxNumberForSpawn) {
        return false;
    }
    // Triggers are left out of the query, so the first few hits tell as much as all of them.
    std::array<engine::Collider*, 8> overlaps{};
    const int count = engine::Physics::OverlapSphereNonAlloc(
        positionForSpawn, radius, overlaps, engine::Physics::AllLayers,
        engine::QueryTriggerInteraction::Ignore);
    // Only the first count entries were filled by the query.
    if (std::any_of(overlaps.begin(), overlaps.begin() + count,
                    [](const engine::Collider* c) { return c != nullptr && !c->isTrigger(); })) {
        return false;
    }
    return engine::Time::time() - lostControllTime > RespawnTime;
}

void TrainingObjectRespawner::SlowUpdate() {
    if (!isActiveAndEnabled() || !CanSpawn()) {
        return;
    }
    if (engine::GameObject* object = controlledObject.get()) {
        // Measured from the spawn point: with the default maxDistance, an NPC 10 away goes back
        // and one 9.9 away is kept.
        if (engine::Vector3::Distance(object->transform()->position(), positionForSpawn) >=
            maxDistance) {
            StartRoutine(ReturnObject(object));
        }
        return;
    }
    Spawn();
}

engine::Routine TrainingObjectRespawner::ReturnObject(engine::GameObject* object) {
    PoolManager::Instance().ReturnToPool(object);
    co_await engine::WaitForSeconds(WaitAfterReturn);
}

void TrainingObjectRespawner::Spawn() {
    if (!ObjectPrefab) {
        return;
    }
    engine::GameObject* taken = PoolManager::Instance().GetFromPool(
        ObjectPrefab.get(), positionForSpawn, transform()->rotation());
    if (taken == nullptr) {
        return;
    }
    controlledObject = taken;
    ++curSpawnNumber;
    HitEntity* entity = nullptr;
    PickUp* pickup = nullptr;
    Adopt(*taken, entity, pickup);
    // Weak handles rather than raw pointers, as the spot may be gone by the time the pool takes
    // the object back.
    engine::Ptr<TrainingObjectRespawner> self = this;
    engine::Ptr<engine::GameObject> spawned = taken;
    PoolManager::Instance().AddBeforeReturnEvent(taken, [self, spawned](engine::GameObject*) {
        TrainingObjectRespawner* spot = self.get();
        // An event for an object that is no longer this spot's NPC must not clear its successor.
        if (spot == nullptr || spot->controlledObject.get() != spawned.get()) {
            return;
        }
        // Killed, led off or put away: the next one waits RespawnTime all the same.
        spot->lostControllTime = engine::Time::time();
        spot->controlledObject = nullptr;
    });
    taken->transform()->SetParent(transform()->parent());
    // Switched on last, when it is already adopted, hooked and parented.
    taken->SetActive(true);
}

} // namespace Game::GlobalComponent
