#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

class RagdollWakeUper;

namespace Game::Character::CharacterController {
class HitEntity;
}

// The registry of living and killed entities. A plain object made by its accessor. For now it
// keeps who is alive and who was killed, where they are and who the player is; experience,
// the player-kill callback and the alarm's reactions come with the NPCs.
class EntityManager {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // Created on first use; one per world.
    [[nodiscard]] static EntityManager& Instance();

    // Living, and no longer killed.
    void Register(HitEntity* entity);
    // The same, with the entity's own component, so that Find can place it.
    void Register(HitEntity* entity, engine::Component* body);
    // Adds the player to the registered players; it becomes Player.
    void RegisterPlayer(HitEntity* player);
    // The registered player entity; none once its object is gone.
    [[nodiscard]] HitEntity* Player() const;
    // The living entity nearest to pos within radius whose object is not tagged ignoreTag;
    // entities registered without a body are not found.
    [[nodiscard]] HitEntity* Find(const engine::Vector3& pos, float radius,
                                  std::string_view ignoreTag) const;
    // From the living set to the killed set.
    void OnDeath(HitEntity* entity);
    // Alerts the NPCs within range of position to the disturber; none react yet.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                      float range);

    // Every active living entity within radius of point that is not a player goes back to
    // its pool (the pooled object it sits on, or the nearest pooled one above it: a vehicle
    // by the parent of its health entity); then the living ragdolls around go back too.
    void ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius);
    // Every ragdoll lying for a body other than the player's, with its hips (else its root)
    // within radius of point, goes back to its pool.
    void ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius);
    // A ragdoll lies for a knocked-down body, until it is let go.
    void RegisterRagdoll(RagdollWakeUper* ragdoll);
    void UnregisterRagdoll(const RagdollWakeUper* ragdoll);

    [[nodiscard]] bool IsLiving(const HitEntity* entity) const;
    [[nodiscard]] bool IsKilled(const HitEntity* entity) const;
    [[nodiscard]] int AlarmCount() const { return alarms; }

private:
    struct Body {
        HitEntity* entity = nullptr;
        engine::Ptr<engine::Component> component;
    };

    // Entities by identity only: never followed here.
    std::unordered_set<const HitEntity*> living;
    // Followed only while the component is alive.
    std::unordered_map<const HitEntity*, Body> bodies;
    std::unordered_set<const HitEntity*> players;
    const HitEntity* player = nullptr;
    std::unordered_set<const HitEntity*> killed;
    std::vector<engine::Ptr<RagdollWakeUper>> livingRagdolls;
    int alarms = 0;
};
