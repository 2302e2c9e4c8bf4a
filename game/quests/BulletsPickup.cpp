/*
 * Adds ammunition of its type when taken, reports it by type name, then runs the base take.
 */
#include "game/quests/BulletsPickup.h"

#include "game/weapons/AmmoManager.h"

#include <string>

void BulletsPickup::TakePickUp() {
    if (AmmoManager* ammo = AmmoManager::Instance()) {
        ammo->AddAmmo(BulletType);
    }
    Message(MessageType::Bullets, std::string(engine::EnumName(BulletType)));
    PickUp::TakePickUp();
}
