/*
 * Takes a quest point from the pool when the task starts, makes it the target, and hands it back
 * once the point is reached or the task finishes or fails. The point carries a pointer to this
 * task, and a callback registered with the pool undoes that link on return.
 */
#include "game/quests/ReachPointTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/ValueTypes.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestPoint.h"

namespace Game::GlobalComponent::Qwest {

void ReachPointTask::TaskStart() {
    BaseTask::TaskStart();
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    QwestPoint* prefab = hub != nullptr ? hub->QwestPointPrefab.get() : nullptr;
    if (prefab == nullptr) {
        engine::Log::Error("ReachPointTask: no quest point template");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    QwestPoint* taken = pools.GetFromPool(prefab);
    point = taken;
    pools.AddBeforeReturnEvent(
        taken, [this, trigger = engine::Ptr<QwestPoint>(taken)](engine::GameObject*) {
            if (QwestPoint* returned = trigger.get()) {
                returned->Task = nullptr;
            }
            // Only the point still held clears the target, so the return of an older point leaves
            // a newer target alone.
            if (point.get() == trigger.get()) {
                Target = nullptr;
                point = nullptr;
            }
        });
    taken->Task = this;
    engine::Transform* placed = taken->transform();
    placed->SetParent(hub->transform());
    placed->SetPosition(PointPosition);
    // Radius 0 gives scale 1 and radius 2 gives scale 3, the same on each axis.
    const float scale = AdditionalPointRadius + 1.0f;
    placed->SetLocalScale(engine::Vector3(scale, scale, scale));
    Target = placed;
}

void ReachPointTask::PointReachedEvent(const engine::Vector3&, BaseTask* task) {
    // The event may concern another task's point; only this task's own moves it on.
    if (task != this) {
        return;
    }
    ReturnPoint();
    MoveToNext();
}

void ReachPointTask::Finished() {
    ReturnPoint();
    BaseTask::Finished();
}

void ReachPointTask::Failed() {
    ReturnPoint();
    BaseTask::Failed();
}

// May be called repeatedly: once point is null nothing goes back to the pool, so Finished can
// follow PointReachedEvent without returning the same point twice.
void ReachPointTask::ReturnPoint() {
    if (QwestPoint* held = point.get()) {
        PoolManager::Instance().ReturnToPool(held);
    }
    point = nullptr;
}

void ReachPointTask::Reflect(engine::TypeBuilder<ReachPointTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.ReachPointTask")
        .Base<BaseTask>()
        .Field("PointPosition", &ReachPointTask::PointPosition)
        .Field("AdditionalPointRadius", &ReachPointTask::AdditionalPointRadius);
}

} // namespace Game::GlobalComponent::Qwest
