#include "game/characters/TargetManager.h"

#include "engine/core/Transform.h"

void TargetManager::Awake() {
    instance = this;
    AutoAimSource::Awake();
}

engine::Vector3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.get();
    if (target == nullptr) {
        return engine::Vector3::zero;
    }
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y +
           target->forward() * autoAimOffset.z;
}
