#include "game/vehicles/SimpleWheelController.h"

#include "engine/physics/WheelCollider.h"

void SimpleWheelController::Awake() {
    if (!wheelCollider) {
        wheelCollider = GetComponent<engine::WheelCollider>();
    }
    if (const engine::WheelCollider* wheel = wheelCollider.get()) {
        startRadius = wheel->radius();
    }
}

void SimpleWheelController::ResetWheelCollider() {
    if (engine::WheelCollider* wheel = wheelCollider.get()) {
        wheel->SetRadius(startRadius);
    }
}
