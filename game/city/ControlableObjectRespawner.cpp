/*
 * Replaces what a respawn spot produces by changing the inherited template, kind and timer, then
 * leaves the spawning to the base class.
 */
#include "game/city/ControlableObjectRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"

namespace Game::GlobalComponent {

void ControlableObjectRespawner::SetNewObject(engine::GameObject* newObject,
                                              RespawnedObjectType newObjectType,
                                              bool instantReturn) {
    if (newObject == nullptr) {
        return;
    }
    if (engine::GameObject* held = controlledObject.get(); held != nullptr && instantReturn) {
        PoolManager::Instance().ReturnToPool(held);
        controlledObject = nullptr;
    }
    ObjectPrefab = newObject;
    if (newObjectType != RespawnedObjectType::None) {
        ObjectType = newObjectType;
    }
    // Backdates the loss by two respawn periods: at time 100 with RespawnTime 10 it becomes 80, so
    // the wait has already passed.
    lostControllTime = engine::Time::time() - 2.0f * RespawnTime;
    if (isActiveAndEnabled()) {
        Respawn();
    }
}

} // namespace Game::GlobalComponent
