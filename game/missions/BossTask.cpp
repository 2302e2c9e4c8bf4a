/*
 * Runs a boss fight as a quest task, from setup to either outcome. TaskStart places a pooled zone
 * point and enables the scene's respawner; after that the quest events decide. A kill stops the
 * respawner and moves on, while leaving the zone or dying goes through FailQuest to the event
 * manager. Finished and Failed both hand the point back.
 */
#include "game/missions/BossTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/serial/ValueTypes.h"
#include "game/core/Faction.h"
#include "game/core/PoolManager.h"
#include "game/missions/BossRespawner.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestBossPoint.h"

namespace Game::GlobalComponent::Qwest {

void BossTask::TaskStart() {
    BaseTask::TaskStart();
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    QwestBossPoint* prefab = hub != nullptr ? hub->QwestBossPointPrefab.get() : nullptr;
    if (prefab == nullptr) {
        engine::Log::Error("BossTask: no quest boss point template");
    } else {
        PoolManager& pools = PoolManager::Instance();
        QwestBossPoint* taken = pools.GetFromPool(prefab);
        point = taken;
        // The callback keeps its own pointer to the point it was registered for. If the task has
        // since taken another point, the late return of the old one detaches that one and leaves
        // the new one in place.
        pools.AddBeforeReturnEvent(
            taken, [this, trigger = engine::Ptr<QwestBossPoint>(taken)](engine::GameObject*) {
                if (QwestBossPoint* returned = trigger.get()) {
                    returned->Task = nullptr;
                }
                if (point.get() == trigger.get()) {
                    point = nullptr;
                }
            });
        taken->Task = this;
        taken->transform()->SetParent(hub->transform());
        taken->transform()->SetPosition(PointPosition);
        taken->SetRadius(PointRadius);
    }
    respawner = engine::FindObjectOfType<BossRespawner>(true);
    if (BossRespawner* spot = respawner.get()) {
        spot->SetEnabled(true);
    } else {
        engine::Log::Error("BossTask: no boss respawner in the scene");
    }
}

void BossTask::NpcKilledEvent(const engine::Vector3&, Faction npcFaction, HitEntity*, HitEntity*) {
    // The faction alone decides; the victim isn't compared with the respawner's boss.
    if (npcFaction != Faction::Boss) {
        return;
    }
    // Needed here because Finished, unlike Failed, doesn't stop the respawner.
    StopRespawner();
    MoveToNext();
}

void BossTask::PlayerLeaveZoneEvent(const engine::Vector3&, BaseTask* task) {
    // Leaving a zone that belongs to another task doesn't fail this one.
    if (task == this) {
        FailQuest();
    }
}

void BossTask::PlayerDeadEvent(DethType) {
    FailQuest();
}

void BossTask::FailQuest() {
    StopRespawner();
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->QwestFailed(CurrentQwest);
    }
}

void BossTask::StopRespawner() {
    if (BossRespawner* spot = respawner.get()) {
        spot->SetEnabled(false);
    }
}

void BossTask::Finished() {
    ReturnPoint();
    BaseTask::Finished();
}

void BossTask::Failed() {
    ReturnPoint();
    StopRespawner();
    BaseTask::Failed();
}

void BossTask::ReturnPoint() {
    if (QwestBossPoint* held = point.get()) {
        PoolManager::Instance().ReturnToPool(held);
    }
    // The return callback may have cleared this already; the assignment leaves it empty whether or
    // not the callback ran.
    point = nullptr;
}

void BossTask::Reflect(engine::TypeBuilder<BossTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.BossTask")
        .Base<BaseTask>()
        .Field("PointPosition", &BossTask::PointPosition)
        .Field("PointRadius", &BossTask::PointRadius);
}

} // namespace Game::GlobalComponent::Qwest
