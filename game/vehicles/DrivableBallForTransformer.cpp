/*
 * Checks that the ball has its steering and wheels, and points the mini-map icon at the main
 * camera or, without one, at the target the car would give.
 */
#include "game/vehicles/DrivableBallForTransformer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/vehicles/SteeringWheels.h"

void DrivableBallForTransformer::Awake() {
    DrivableCar::Awake();
    steeringWheels = GetComponent<SteeringWheels>();
    // Missing steering or wheels are only logged; the ball stays enabled.
    if (!steeringWheels) {
        engine::Log::Warning("Drivable car without steeringWheels");
    }
    if (wheels.empty()) {
        engine::Log::Error("Drivable car without wheels");
    }
}

engine::GameObject* DrivableBallForTransformer::GetMiniMapIconTarget() {
    if (engine::Camera* camera = engine::Camera::main()) {
        return camera->gameObject();
    }
    return DrivableCar::GetMiniMapIconTarget();
}
