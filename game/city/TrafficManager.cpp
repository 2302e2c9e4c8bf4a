#include "game/city/TrafficManager.h"

#include "engine/scene/World.h"

TrafficManager* TrafficManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<TrafficManager>();
    }
    return instance.get();
}

void TrafficManager::Awake() {
    instance = this;
}
