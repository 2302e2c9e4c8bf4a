#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/quests/BaseTask.h"

class QwestBossPoint;

namespace Game::GlobalComponent {
class BossRespawner;
}

namespace Game::GlobalComponent::Qwest {

// Fight the boss: a pooled boss zone of radius PointRadius at PointPosition and the scene's
// first boss respawner, enabled; a Boss kill moves the quest on, leaving the zone or dying
// fails it. Either end switches the respawner off.
class BossTask : public BaseTask {
public:
    using Faction = Game::Character::CharacterController::Faction;

    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override;
    void PlayerLeaveZoneEvent(const engine::Vector3& position, BaseTask* task) override;
    void PlayerDeadEvent(DethType type) override;

    engine::Vector3 PointPosition;
    float PointRadius = 2.0f;

    static void Reflect(engine::TypeBuilder<BossTask>& type);

private:
    void FailQuest();
    void StopRespawner();
    void ReturnPoint();

    engine::Ptr<QwestBossPoint> point;
    engine::Ptr<BossRespawner> respawner;
};

} // namespace Game::GlobalComponent::Qwest
