/*
 * Start fills in the references that were not assigned and then takes the starting health, which
 * needs the status found just before. OnDestroy clears the instance only when it is this one, so
 * destroying a second controller leaves the first in place.
 */
#include "game/ai/BossWeaponController.h"

#include "game/characters/HumanoidStatusNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidWeaponController.h"

void BossWeaponController::Start() {
    if (!instance) {
        instance = this;
    }
    if (!humanoidStatusNpc) {
        humanoidStatusNpc = GetComponent<HumanoidStatusNPC>();
    }
    if (!humanoidNpc) {
        humanoidNpc = GetComponent<HumanoidNPC>();
    }
    if (const HumanoidStatusNPC* status = humanoidStatusNpc.get()) {
        currentHealth = status->Health->Current;
    }
    weaponController = GetComponentInChildren<SmartHumanoidWeaponController>(true);
}

void BossWeaponController::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}
