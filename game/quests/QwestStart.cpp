/*
 * Turns the player's walk into a trigger into a quest start, with the hub having the last word.
 */
#include "game/quests/QwestStart.h"

#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"

namespace Game::GlobalComponent::Qwest {

void QwestStart::OnTriggerEnter(engine::Collider* other) {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub == nullptr || hub->CurrentTimeQwest || !QwestHooks::Get().IsPlayerSensor(other)) {
        return;
    }
    const std::shared_ptr<Game::GlobalComponent::Qwest::Qwest> offered = Qwest.lock();
    // A refused start leaves the trigger in the world, so walking in again tries once more.
    if (hub->StartQwest(offered.get())) {
        PoolManager::Instance().ReturnToPool(this);
    }
}

} // namespace Game::GlobalComponent::Qwest
