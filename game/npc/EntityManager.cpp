#include "game/npc/EntityManager.h"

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
