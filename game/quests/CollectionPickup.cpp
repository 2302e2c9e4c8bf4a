/*
 * Counts the taken element with its set's manager if there is one, then announces and pays the
 * fixed reward before the base class finishes the pickup.
 */
#include "game/quests/CollectionPickup.h"

#include "game/quests/QwestHooks.h"

#include <string>

void CollectionPickup::TakePickUp() {
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) {
        collections->ElementWasTaken(gameObject());
    }
    Message(MessageType::Money, std::to_string(Reward));
    QwestHooks::Get().Pay(QwestHooks::Payout::Money, Reward, false);
    PickUp::TakePickUp();
}
