/*
 * Runs a pick-up from its spin to its return to the pool. A touch by the player leads to the
 * virtual TakePickUp, whose base version tells the manager and then puts the object away. A slow
 * check puts it away without telling the manager, so it does not count as taken.
 */
#include "game/quests/PickUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/quests/PickUpManager.h"
#include "game/quests/QwestHooks.h"
#include "game/ui/InGameLogManager.h"

void PickUp::Awake() {
    slowUpdateProc.emplace([this] { SlowUpdate(); }, SlowUpdateTime);
}

void PickUp::Update() {
    if (engine::GameObject* center = RotateCenter.get()) {
        center->transform()->Rotate(engine::Vector3::up, RotateStep);
    }
}

void PickUp::FixedUpdate() {
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
}

void PickUp::SlowUpdate() {
    if (SectorManager::Exists() &&
        !SectorManager::Instance().IsInActiveSector(transform()->position())) {
        ReturnPickup();
    }
}

void PickUp::OnTriggerEnter(engine::Collider* other) {
    // A sensor and a vehicle body meeting it in one step take it once.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    const QwestHooks& hooks = QwestHooks::Get();
    if (hooks.IsPlayerSensor(other) || hooks.IsPlayerVehicle(other)) {
        TakePickUp();
    }
}

void PickUp::OnDestroy() {
    if (PickUpManager* manager = PickUpManager::Instance()) {
        // The manager's taken set holds raw pointers, so a destroyed pick-up must be removed from
        // it.
        manager->ForgetPickup(this);
    }
}

void PickUp::Init() {
    if (PickUpManager* manager = PickUpManager::Instance()) {
        manager->takedPickup.erase(this);
    }
}

void PickUp::TakePickUp() {
    if (PickUpManager* manager = PickUpManager::Instance()) {
        // The manager comes first because its sound is played at the pick-up's position.
        manager->OnTakedPickup(this);
    }
    ReturnPickup();
}

void PickUp::ReturnPickup() {
    if (!PoolManager::Exists() || !PoolManager::Instance().ReturnToPool(gameObject())) {
        engine::Object::Destroy(gameObject());
    }
}

void PickUp::Message(MessageType type, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(type, text);
    }
}
