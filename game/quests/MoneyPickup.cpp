/*
 * Rolls an amount of money, logs it, pays it and finishes the take.
 */
#include "game/quests/MoneyPickup.h"

#include "engine/core/Random.h"
#include "game/quests/PickUpManager.h"
#include "game/quests/QwestHooks.h"

#include <string>

void MoneyPickup::TakePickUp() {
    // Range excludes its upper bound; with 80 and 120, +1 makes 120 possible.
    const int amount = engine::Random::Range(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1);
    Message(MessageType::Money, std::to_string(amount));
    QwestHooks::Get().Pay(QwestHooks::Payout::Money, amount, true);
    PickUp::TakePickUp();
}
