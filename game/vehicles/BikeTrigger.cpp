/*
 * Throws the rider off when something solid enters the trigger, by way of the controller stored
 * here. Init finds that controller, or it is set from outside; while it is empty, contacts do
 * nothing.
 */
#include "game/vehicles/BikeTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGameplay.h"

void BikeTrigger::Awake() {
    // The number is shared by all bike triggers, so the lookup is skipped once one of them has
    // found the layer.
    if (collisionSensorLayer < 0) {
        collisionSensorLayer = engine::LayerMask::NameToLayer("CollisionSensor");
    }
}

void BikeTrigger::Init() {
    // Only the direct parent is searched; without a vehicle there the controller is cleared.
    engine::Transform* parent = transform()->parent();
    const DrivableVehicle* vehicle =
        parent != nullptr ? parent->gameObject()->GetComponent<DrivableVehicle>() : nullptr;
    controller = vehicle != nullptr ? vehicle->controller.get() : nullptr;
}

void BikeTrigger::OnTriggerEnter(engine::Collider* other) {
    // The head hits what is there: another trigger (a station's stairs, a quest point) is
    // only a volume the rider passes through.
    if (other == nullptr || other->isTrigger()) {
        return;
    }
    const engine::GameObject* touched = other->gameObject();
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    VehicleController* current = controller.get();
    // Touching the player's own objects or the sensor layer does not count, nor does any contact
    // while the player is in no vehicle or the controller is inactive.
    if (gameplay == nullptr || gameplay->BelongsToPlayer(*touched) ||
        touched->layer() == collisionSensorLayer || !gameplay->PlayerInVehicle() ||
        current == nullptr || !current->isActiveAndEnabled()) {
        return;
    }
    current->DropFrom();
}
