/*
 * When it starts, hands a vehicle the health, defence and kill reward of a robot prefab. The
 * values come from the HitEntity found under the prefab and go to the VehicleStatus found under
 * this object; if either is missing, a warning is logged and the vehicle keeps its own.
 */
#include "game/characters/CarTransformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/HitEntity.h"
#include "game/characters/VehicleStatus.h"

#include <memory>

void CarTransformer::Start() {
    using Game::Character::CharacterController::HitEntity;
    const engine::GameObject* robot = NPCRobotPrefab.get();
    const HitEntity* robotHealth =
        robot != nullptr ? robot->GetComponentInChildren<HitEntity>(true) : nullptr;
    auto* status = GetComponentInChildren<VehicleStatus>(true);
    if (robotHealth == nullptr || status == nullptr) {
        engine::Log::Warning("CarTransformer: no robot health or no vehicle status");
        return;
    }
    // A copy with the template's values: the template's own object would make every car
    // share one health.
    status->Health = std::make_shared<Game::Character::Stats::CharacterStat>(*robotHealth->Health);
    // Set merges instead of replacing: a damage type the robot has no entry for keeps the
    // vehicle's own multiplier.
    status->Defence.Set(robotHealth->Defence);
    status->ExperienceForAKill = robotHealth->ExperienceForAKill;
}
