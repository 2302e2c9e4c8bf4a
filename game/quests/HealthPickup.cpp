/*
 * Settles the take of a health pack: one more kit in the medicine mode, otherwise health at once
 * according to size.
 */
#include "game/quests/HealthPickup.h"

#include "game/quests/QwestHooks.h"

#include <string>

const std::map<PickUpManager::HealthPackType, float> HealthPickup::healthPacksValue = {
    {PickUpManager::HealthPackType::Small, 0.2f},
    {PickUpManager::HealthPackType::Medium, 0.4f},
    {PickUpManager::HealthPackType::Large, 0.8f},
};

void HealthPickup::TakePickUp() {
    const QwestHooks& hooks = QwestHooks::Get();
    if (hooks.UseMedicine()) {
        Message(MessageType::Item, "+1 Medicine");
        TakeAsMedicineItem();
    } else {
        const auto [current, max] = hooks.PlayerHealth();
        // Returning here skips PickUp::TakePickUp, so the pack is neither counted as taken nor
        // pooled.
        if (current >= max) {
            return;
        }
        const auto found = healthPacksValue.find(HealthPackType);
        const float share = found != healthPacksValue.end() ? found->second : 0.0f;
        // The log shows a percentage but the player gets whole points: Medium at a maximum of 99
        // logs 40 and adds 39.
        Message(MessageType::HealthPack, std::to_string(static_cast<int>(share * 100.0f)));
        hooks.AddPlayerHealth(static_cast<float>(static_cast<int>(share * max)));
    }
    PickUp::TakePickUp();
}

void HealthPickup::TakeAsMedicineItem() {
    QwestHooks::Get().AddMedicine();
}
