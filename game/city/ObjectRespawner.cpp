#include "game/city/ObjectRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"

namespace Game::GlobalComponent {

void ObjectRespawner::OnEnable() {
    Respawn();
}

void ObjectRespawner::Prepare() {
    awaked = true;
    if (transform()->childCount() > 0) {
        engine::Object::Destroy(transform()->GetChild(0)->gameObject());
    }
    lostControllTime = engine::Time::time() - RespawnTime;
    if (DebugVal) {
        engine::Log::Info(std::string("isTaken = ") + (isTaken ? "True" : "False"));
    }
}

void ObjectRespawner::Respawn() {
    if (!awaked) {
        Prepare();
    }
    if (!controlledObject && ObjectPrefab &&
        engine::Time::time() - lostControllTime >= RespawnTime) {
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) {
            return;
        }
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(
            ObjectPrefab.get(), transform()->position(), transform()->rotation());
        if (taken != nullptr) {
            controlledObject = taken;
            engine::Ptr<ObjectRespawner> self = this;
            engine::Ptr<engine::GameObject> spawned = taken;
            PoolManager::Instance().AddBeforeReturnEvent(
                taken, [self, spawned](engine::GameObject*) {
                    ObjectRespawner* spot = self.get();
                    if (spot != nullptr && spot->controlledObject.get() == spawned.get()) {
                        spot->controlledObject = nullptr;
                    }
                });
        }
    }
    if (engine::GameObject* object = controlledObject.get()) {
        object->transform()->SetParent(transform()->parent());
        object->SetActive(true);
    }
    if (DebugVal) {
        engine::Log::Info("controlledObject = " +
                          (controlledObject ? controlledObject->name() : std::string("null")));
        engine::Log::Info("respawner = " + name());
    }
}

} // namespace Game::GlobalComponent
