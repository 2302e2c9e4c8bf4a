#pragma once

#include "engine/math/Vector3.h"

#include <memory>
#include <unordered_set>

namespace Game::Character::CharacterController {
class HitEntity;
}

// The registry of living and killed entities. A plain object made by its accessor. For now it
// keeps who is alive and who was killed; experience, the player-kill callback and the alarm's
// reactions come with the NPCs.
class EntityManager {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Created on first use; one per world.
    [[nodiscard]] static EntityManager& Instance();

    // Living, and no longer killed.
    void Register(HitEntity* entity);
    // From the living set to the killed set.
    void OnDeath(HitEntity* entity);
    // Alerts the NPCs within range of position to the disturber; none react yet.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                      float range);

    [[nodiscard]] bool IsLiving(const HitEntity* entity) const;
    [[nodiscard]] bool IsKilled(const HitEntity* entity) const;
    [[nodiscard]] int AlarmCount() const { return alarms; }

private:
    // Entities by identity only: never followed here.
    std::unordered_set<const HitEntity*> living;
    std::unordered_set<const HitEntity*> killed;
    int alarms = 0;
};
