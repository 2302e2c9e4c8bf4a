/*
 * Passes each physics contact with the trigger to the brain as that side's blocked flag.
 */
#include "game/npc/SmartHumanoidCollisionTrigger.h"

#include "game/npc/SmartHumanoidController.h"

void SmartHumanoidCollisionTrigger::OnTriggerStay(engine::Collider*) {
    if (SmartHumanoidController* brain = HumanoidController.get()) {
        brain->UpdateSensorInfo(SensorType);
    }
}
