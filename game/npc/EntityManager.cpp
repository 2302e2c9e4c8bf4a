#include "game/npc/EntityManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/core/PoolManager.h"
#include "game/npc/RagdollWakeUper.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The scene's pools; none in a scene without them.
PoolManager* Pools() {
    try {
        return &PoolManager::Instance();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// The object itself when it was taken from the pool, else the nearest such one above it.
bool ReturnPooled(PoolManager& pool, engine::GameObject* object) {
    for (engine::Transform* at = object != nullptr ? object->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (pool.IsInUse(at->gameObject())) {
            return pool.ReturnToPool(at->gameObject());
        }
    }
    return false;
}

bool Within(const engine::Vector3& position, const engine::Vector3& point, float radius) {
    return (position - point).sqrMagnitude() <= radius * radius;
}

} // namespace

EntityManager& EntityManager::Instance() {
    // Kept per world: a world is one run of the game.
    return engine::World::Current().Service<EntityManager>();
}

void EntityManager::Register(HitEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    living.insert(entity);
    killed.erase(entity);
}

void EntityManager::Register(HitEntity* entity, engine::Component* body) {
    if (entity == nullptr) {
        return;
    }
    Register(entity);
    bodies[entity] = Body{entity, body};
}

void EntityManager::RegisterPlayer(HitEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    players.insert(entity);
    player = entity;
}

EntityManager::HitEntity* EntityManager::Player() const {
    const auto it = bodies.find(player);
    return it != bodies.end() && it->second.component ? it->second.entity : nullptr;
}

EntityManager::HitEntity* EntityManager::Find(const engine::Vector3& pos, float radius,
                                              std::string_view ignoreTag) const {
    HitEntity* nearest = nullptr;
    float best = radius * radius;
    for (const auto& [key, body] : bodies) {
        if (!body.component || !living.contains(key)) {
            continue;
        }
        const engine::GameObject* object = body.component->gameObject();
        if (object == nullptr || object->CompareTag(ignoreTag)) {
            continue;
        }
        const float distance = (object->transform()->position() - pos).sqrMagnitude();
        if (distance <= best) {
            best = distance;
            nearest = body.entity;
        }
    }
    return nearest;
}

void EntityManager::OnDeath(HitEntity* entity) {
    if (entity == nullptr) {
        return;
    }
    living.erase(entity);
    killed.insert(entity);
}

void EntityManager::OverallAlarm(HitEntity*, HitEntity*, const engine::Vector3&, float) {
    ++alarms;
}

bool EntityManager::IsLiving(const HitEntity* entity) const {
    return living.contains(entity);
}

bool EntityManager::IsKilled(const HitEntity* entity) const {
    return killed.contains(entity);
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius) {
    if (PoolManager* pool = Pools()) {
        std::vector<engine::Ptr<engine::GameObject>> around;
        for (const auto& [key, body] : bodies) {
            if (!body.component || !living.contains(key) || players.contains(key)) {
                continue;
            }
            engine::GameObject* object = body.component->gameObject();
            if (object->activeInHierarchy() &&
                Within(object->transform()->position(), point, radius)) {
                around.emplace_back(object);
            }
        }
        // Returned after the walk: a return may register or forget entities.
        for (const auto& object : around) {
            if (object && object->activeInHierarchy()) {
                ReturnPooled(*pool, object.get());
            }
        }
    }
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius) {
    PoolManager* pool = Pools();
    std::erase_if(livingRagdolls, [](const engine::Ptr<RagdollWakeUper>& r) { return !r; });
    if (pool == nullptr) {
        return;
    }
    const HitEntity* playerEntity = Player();
    const auto playerBody = bodies.find(playerEntity);
    const engine::GameObject* playerObject =
        playerEntity != nullptr && playerBody != bodies.end() && playerBody->second.component
            ? playerBody->second.component->gameObject()
            : nullptr;
    std::vector<engine::Ptr<RagdollWakeUper>> around;
    for (const auto& ragdoll : livingRagdolls) {
        if (!ragdoll->gameObject()->activeInHierarchy() ||
            (playerObject != nullptr && ragdoll->OriginalObject.get() == playerObject)) {
            continue;
        }
        const engine::Transform* hips = ragdoll->transform()->Find("metarig/hips");
        const engine::Vector3 position =
            (hips != nullptr ? hips : ragdoll->transform())->position();
        if (Within(position, point, radius)) {
            around.push_back(ragdoll);
        }
    }
    for (const auto& ragdoll : around) {
        if (ragdoll) {
            UnregisterRagdoll(ragdoll.get());
            ReturnPooled(*pool, ragdoll->gameObject());
        }
    }
}

void EntityManager::RegisterRagdoll(RagdollWakeUper* ragdoll) {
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
