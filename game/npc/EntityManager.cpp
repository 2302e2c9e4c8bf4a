#include "game/npc/EntityManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Kept for the process: the rules do not change from world to world.
EntityManager::Rules* installedRules = nullptr;

// Ragdolls beyond a cleared point end this long after the clean-up, on their own routines,
// so that the living set is never changed while it is walked.
constexpr float RagdollEndDelay = 0.2f;

// The scene's pools; none in a scene without them.
PoolManager* Pools() {
    try {
        return &PoolManager::Instance();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

engine::Routine EndAsCorpse(engine::Ptr<RagdollWakeUper> ragdoll) {
    co_await engine::WaitForSeconds(RagdollEndDelay);
    if (RagdollWakeUper* controller = ragdoll.get()) {
        controller->DeInitRagdoll(true, true, false);
    }
}

} // namespace

EntityManager& EntityManager::Instance() {
    // Kept per world: a world is one run of the game.
    return engine::World::Current().Service<EntityManager>();
}

void EntityManager::InstallRules(Rules* rules) {
    installedRules = rules;
}

EntityManager::Rules* EntityManager::InstalledRules() {
    return installedRules;
}

void EntityManager::Register(HitEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    if (living.insert(entity).second) {
        enemies.push_back(entity);
    }
    killedEntities.erase(entity);
}

void EntityManager::Register(HitEntity* entity, engine::Component* body) {
    if (entity == nullptr) {
        return;
    }
    Register(entity);
    bodies[entity] = body;
}

void EntityManager::RegisterPlayer(HitEntity* entity) {
    if (entity != nullptr && std::find(players.begin(), players.end(), entity) == players.end()) {
        players.push_back(entity);
    }
}

engine::Component* EntityManager::BodyOf(const HitEntity* entity) const {
    const auto it = bodies.find(entity);
    return it != bodies.end() ? it->second.get() : nullptr;
}

EntityManager::HitEntity* EntityManager::Player() const {
    for (HitEntity* entity : players) {
        if (BodyOf(entity) == nullptr) {
            continue;
        }
        if (installedRules == nullptr || installedRules->IsPlayerBody(entity)) {
            return entity;
        }
    }
    return nullptr;
}

EntityManager::HitEntity* EntityManager::Find(const engine::Vector3& pos, float radius,
                                              std::string_view ignoreTag) const {
    HitEntity* nearest = nullptr;
    float best = radius * radius;
    for (HitEntity* entity : enemies) {
        const engine::Component* body = BodyOf(entity);
        if (body == nullptr || body->gameObject()->CompareTag(ignoreTag)) {
            continue;
        }
        const float distance = (body->transform()->position() - pos).sqrMagnitude();
        // Strictly closer: an entity exactly at the radius is not found, and the first of
        // equal distances keeps its place.
        if (distance < best) {
            best = distance;
            nearest = entity;
        }
    }
    return nearest;
}

void EntityManager::OnDeath(HitEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    if (installedRules != nullptr) {
        installedRules->ReportKill(*this, entity);
    }
    killedEntities.insert(entity);
    if (living.erase(entity) > 0) {
        std::erase(enemies, entity);
    }
}

bool EntityManager::EntityWasKilled(const HitEntity* entity) const {
    return killedEntities.contains(entity);
}

bool EntityManager::IsLiving(const HitEntity* entity) const {
    return living.contains(entity);
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim,
                                 const engine::Vector3& position, float range) {
    if (disturber == nullptr) {
        return;
    }
    const float now = engine::Time::time();
    if (const auto it = overallCallers.find(disturber); it != overallCallers.end()) {
        if (now < it->second + CallOverallReloadTime) {
            return;
        }
    } else if (PoolManager* pool = Pools()) {
        // Forgotten when the disturber goes back to its pool, so that its next use alarms at
        // once. The first alarm always passes.
        const HitEntity* key = disturber;
        pool->AddBeforeReturnEvent(BodyOf(disturber),
                                   [this, key](engine::GameObject*) { ForgetCaller(key); });
    }
    if (installedRules != nullptr) {
        for (BaseStatusNPC* npc : FindAllClosestNPCs(position, range, true)) {
            installedRules->Alarm(npc, disturber, victim);
        }
    }
    overallCallers[disturber] = now;
}

void EntityManager::ForgetCaller(const HitEntity* disturber) {
    overallCallers.erase(disturber);
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim) {
    if (installedRules != nullptr && BodyOf(disturber) != nullptr && BodyOf(victim) != nullptr) {
        installedRules->SingleAlarm(disturber, victim);
    }
}

std::vector<BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const engine::Vector3& position,
                                                              float radius,
                                                              bool onPlayerSignlineOnly) {
    std::vector<BaseStatusNPC*> found;
    if (installedRules == nullptr) {
        return found;
    }
    // A snapshot: the rules' sight test runs physics queries, never registrations, but the
    // set must not be walked while anything could change it.
    const std::vector<HitEntity*> snapshot = enemies;
    for (HitEntity* entity : snapshot) {
        const engine::Component* body = BodyOf(entity);
        if (body == nullptr || !body->gameObject()->activeSelf() ||
            (body->transform()->position() - position).sqrMagnitude() > radius * radius) {
            continue;
        }
        if (BaseStatusNPC* npc =
                installedRules->AlarmCandidate(entity, radius, onPlayerSignlineOnly)) {
            found.push_back(npc);
        }
    }
    return found;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius) {
    if (installedRules != nullptr) {
        // Pooled entries stay registered; the walk goes over a snapshot all the same.
        const std::vector<HitEntity*> snapshot = enemies;
        for (HitEntity* entity : snapshot) {
            const engine::Component* body = BodyOf(entity);
            if (body != nullptr && body->gameObject()->activeSelf() &&
                (body->transform()->position() - point).sqrMagnitude() <= radius * radius) {
                installedRules->ReturnToPool(entity);
            }
        }
    }
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius) {
    std::erase_if(livingRagdolls, [](const engine::Ptr<RagdollWakeUper>& r) { return !r; });
    for (const engine::Ptr<RagdollWakeUper>& ragdoll : livingRagdolls) {
        engine::GameObject* object = ragdoll->gameObject();
        if (!object->activeSelf() || !object->activeInHierarchy()) {
            continue;
        }
        // Only those farther than the radius end; the ones near the point stay.
        if ((ragdoll->transform()->position() - point).sqrMagnitude() > radius * radius) {
            ragdoll->StartRoutine(EndAsCorpse(ragdoll));
        }
    }
}

void EntityManager::RegisterLivingRagdoll(RagdollWakeUper* ragdoll) {
    if (ragdoll != nullptr &&
        std::find(livingRagdolls.begin(), livingRagdolls.end(),
                  engine::Ptr<RagdollWakeUper>(ragdoll)) == livingRagdolls.end()) {
        livingRagdolls.emplace_back(ragdoll);
    }
}

void EntityManager::UnregisterRagdoll(const RagdollWakeUper* ragdoll) {
    std::erase_if(livingRagdolls, [ragdoll](const engine::Ptr<RagdollWakeUper>& r) {
        return !r || r.get() == ragdoll;
    });
}
