/*
 * Reports the player's arrival by vehicle to the hub's quest event, and lets the trigger be sized.
 */
#include "game/quests/QwestVehiclePoint.h"

#include "engine/physics/SphereCollider.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"

namespace Game::GlobalComponent::Qwest {

void QwestVehiclePoint::OnTriggerEnter(engine::Collider* other) {
    const QwestHooks& hooks = QwestHooks::Get();
    // Both must hold: the marker entering on foot, or another collider entering while the player
    // drives, is ignored.
    if (!hooks.IsPlayerSource(other) || !hooks.IsPlayerDriving()) {
        return;
    }
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        // The task pointer travels with the event, so a receiver can tell whose point was reached.
        hub->Event->PointReachedByVehicleEvent(transform()->position(), Task,
                                               hooks.LastDrivenVehicle());
    }
}

void QwestVehiclePoint::SetRadius(float radius) {
    if (auto* sphere = GetComponent<engine::SphereCollider>()) {
        sphere->SetRadius(radius);
    }
}

} // namespace Game::GlobalComponent::Qwest
