#pragma once

#include "engine/math/Vector3.h"
#include "game/quests/SuicideAchievment.h"

namespace Game::Character::CharacterController {
class HitEntity;
enum class Faction : int;
} // namespace Game::Character::CharacterController

// The sink of the game's notifications, which the hub forwards to quests and achievements.
// For now the kill and level notifications, counted.
class IEvent {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using Faction = Game::Character::CharacterController::Faction;

    virtual ~IEvent() = default;
    virtual void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction,
                                HitEntity* victim, HitEntity* killer);
    // A level gained, for the achievements and tasks.
    virtual void GetLevelEvent(int level);
    // The player's death and its kind, for the tasks and the achievements.
    virtual void PlayerDeadEvent(SuicideAchievment::DethType kind);

    int NpcKilledCount = 0;
    int LastLevelEvent = 0;
    int PlayerDeadCount = 0;
    SuicideAchievment::DethType LastDethType = SuicideAchievment::DethType::None;
};
