/*
 * Logs the item and tells the hub before the common take.
 */
#include "game/quests/QuestPickUp.h"

#include "engine/core/Transform.h"
#include "game/quests/GameEventManager.h"

#include <string>

void QuestPickUp::TakePickUp() {
    Message(MessageType::QuestItem, std::string(engine::EnumName(type)));
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        // RelatedTask must be read before pooling, since DeInit clears it.
        hub->Event->PickedQwestItemEvent(transform()->position(), type, RelatedTask);
    }
    PickUp::TakePickUp();
}
