/*
 * Arms the rider's head trigger in Drive, disarms it in GetOut, and reports the impact speed of
 * collisions to the controller while the player is in a vehicle.
 */
#include "game/vehicles/DrivableBike.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/vehicles/BikeTrigger.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleGameplay.h"

engine::Animator* DrivableBike::animator() {
    return GetComponent<engine::Animator>();
}

void DrivableBike::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    // The member hides the class of the same name, hence the leading ::.
    if (::BikeTrigger* trigger = BikeTrigger.get()) {
        // The object may be inactive, and enabling the component alone would not wake it.
        trigger->gameObject()->SetActive(true);
        trigger->SetEnabled(true);
        trigger->controller = controller;
    }
}

void DrivableBike::GetOut() {
    DrivableVehicle::GetOut();
    if (::BikeTrigger* trigger = BikeTrigger.get()) {
        trigger->SetEnabled(false);
    }
}

void DrivableBike::OnCollisionEnter(const engine::Collision& collision) {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    VehicleController* current = controller.get();
    if (gameplay == nullptr || !gameplay->PlayerInVehicle() || current == nullptr ||
        collision.contactCount() == 0) {
        return;
    }
    // Only the speed along the first contact's normal counts: relative velocity (3, 0, 12) against
    // normal (0, 0, 1) gives 12, while scraping along a wall gives almost nothing.
    current->DropFromSpeed(
        engine::Vector3::Dot(collision.relativeVelocity(), collision.GetContact(0).normal));
}
