#include "game/city/MiniMap.h"

#include "engine/scene/World.h"

MiniMap* MiniMap::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<MiniMap>();
    }
    return instance.get();
}

void MiniMap::Awake() {
    instance = this;
}
