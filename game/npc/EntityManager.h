#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

class BaseStatusNPC;
class RagdollWakeUper;

namespace Game::Character::CharacterController {
class HitEntity;
}

// The registry of everything that can be hit: who is alive, who was killed, the players, the
// ragdolls lying in the world and when each disturber last raised an alarm. Every set keeps
// the order in which entries came, so that look-ups and alarms repeat from run to run.
class EntityManager {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;
    using PlayerKill = engine::Delegate<void(HitEntity* killed)>;

    // What the registry must know of the bodies above it (their kinds, factions, the player's
    // experience and sight). The game installs them at start-up; without them the registry
    // keeps its books only: no experience, no alarm reactions, no NPCs found.
    class Rules {
    public:
        virtual ~Rules() = default;
        // Experience for a kill and the player-kill callback, before the entity is booked as
        // killed.
        virtual void ReportKill(EntityManager& registry, HitEntity* killed) = 0;
        // The entity as an NPC's health that may take part in an alarm around a point within
        // radius (not of the player's faction; seen by the player when asked); else none.
        virtual BaseStatusNPC* AlarmCandidate(HitEntity* entity, float radius,
                                              bool onPlayerSignlineOnly) = 0;
        // The alarm's reactions of one NPC found around the point.
        virtual void Alarm(BaseStatusNPC* npc, HitEntity* disturber, HitEntity* victim) = 0;
        // Sends the victim alone the disturber, when it is an NPC.
        virtual void SingleAlarm(HitEntity* disturber, HitEntity* victim) = 0;
        // A living entity at a cleared point goes back to its pool, when its kind does.
        virtual void ReturnToPool(HitEntity* entity) = 0;
        // A registered player counts as the player (a local body).
        virtual bool IsPlayerBody(HitEntity* entity) = 0;
    };

    static constexpr float CallOverallReloadTime = 2.0f;

    // Created on first use; one per world.
    [[nodiscard]] static EntityManager& Instance();
    // The rules every registry follows; null removes them.
    static void InstallRules(Rules* rules);
    [[nodiscard]] static Rules* InstalledRules();

    // Living, and no longer killed.
    void Register(HitEntity* entity);
    // The same, with the entity's own component, so that the queries can place it.
    void Register(HitEntity* entity, engine::Component* body);
    void RegisterPlayer(HitEntity* player);
    // The first registered player that is a local body and still exists.
    [[nodiscard]] HitEntity* Player() const;
    // The living entity nearest to pos, strictly closer than radius, whose object is not
    // tagged ignoreTag; the first of equal distances wins. Entities registered without a
    // body are not found.
    [[nodiscard]] HitEntity* Find(const engine::Vector3& pos, float radius,
                                  std::string_view ignoreTag) const;
    // Kill report: experience and the player-kill callback by the rules, then from the
    // living set to the killed set.
    void OnDeath(HitEntity* entity);
    [[nodiscard]] bool EntityWasKilled(const HitEntity* entity) const;
    [[nodiscard]] bool IsLiving(const HitEntity* entity) const;

    // Alerts the NPCs within range of position who can see the player to the disturber, at
    // most once every CallOverallReloadTime seconds per disturber.
    void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                      float range);
    void SingleAlarm(HitEntity* disturber, HitEntity* victim);
    // The active living NPCs within radius of position, in registration order.
    [[nodiscard]] std::vector<BaseStatusNPC*>
    FindAllClosestNPCs(const engine::Vector3& position, float radius, bool onPlayerSignlineOnly);

    // Every active living entity within radius of point goes back to its pool as its kind
    // does (an NPC, a vehicle); then the ragdolls beyond the radius are ended.
    void ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius);
    // Every living ragdoll farther than radius from point ends as a corpse 0.2 s later;
    // those within stay.
    void ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius);
    // A ragdoll lies in the world while its controller holds a body.
    void RegisterLivingRagdoll(RagdollWakeUper* ragdoll);
    void UnregisterRagdoll(const RagdollWakeUper* ragdoll);

    // Raised for every kill whose last attacker is the player.
    PlayerKill PlayerKillEvent;

private:
    // The entity's own component while it exists.
    [[nodiscard]] engine::Component* BodyOf(const HitEntity* entity) const;
    void ForgetCaller(const HitEntity* disturber);

    // Registration order; `living` holds the same entries for look-up.
    std::vector<HitEntity*> enemies;
    std::unordered_set<const HitEntity*> living;
    // Followed only while the component is alive; kept after a death.
    std::unordered_map<const HitEntity*, engine::Ptr<engine::Component>> bodies;
    std::vector<HitEntity*> players;
    std::unordered_set<const HitEntity*> killedEntities;
    std::vector<engine::Ptr<RagdollWakeUper>> livingRagdolls;
    // Per disturber, the game time of its last area alarm.
    std::unordered_map<const HitEntity*, float> overallCallers;
};
