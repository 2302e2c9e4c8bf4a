/*
 * Turns the player's source marker leaving the sphere into a hub event that carries the point's
 * position and its task; other colliders and exits without a hub are ignored.
 */
#include "game/quests/QwestBossPoint.h"

#include "engine/physics/SphereCollider.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"

void QwestBossPoint::OnTriggerExit(engine::Collider* other) {
    if (!QwestHooks::Get().IsPlayerSource(other)) {
        return;
    }
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->Event->PlayerLeaveZoneEvent(transform()->position(), Task);
    }
}

void QwestBossPoint::SetRadius(float radius) {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) {
        sphere->SetRadius(radius);
    }
}
