/*
 * Passes a collider reported inside the trigger to the parent autopilot together with SensorType;
 * contacts are dropped while no autopilot is found.
 */
#include "game/driving/CollisionTrigger.h"

#include "game/driving/Autopilot.h"

void CollisionTrigger::Awake() {
    autopilot = GetComponentInParent<::Autopilot>();
}

void CollisionTrigger::Update() {
    if (!autopilot) {
        autopilot = GetComponentInParent<::Autopilot>();
    }
}

void CollisionTrigger::OnTriggerStay(engine::Collider* other) {
    if (::Autopilot* pilot = autopilot.get()) {
        pilot->OnSensorStay(other, SensorType);
    }
}
