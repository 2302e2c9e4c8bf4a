#include "game/npc/EntityManager.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"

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
