/*
 * Reports the player's sensor entering the trigger to the hub, with the position and the task; a
 * point without a task stays silent.
 */
#include "game/quests/QwestPoint.h"

#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"

namespace Game::GlobalComponent::Qwest {

void QwestPoint::OnTriggerEnter(engine::Collider* other) {
    if (Task == nullptr || !QwestHooks::Get().IsPlayerSensor(other)) {
        return;
    }
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->Event->PointReachedEvent(transform()->position(), Task);
    }
}

} // namespace Game::GlobalComponent::Qwest
