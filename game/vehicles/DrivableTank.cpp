/*
 * Hurts what the hull runs into and ties a pooled gun controller to the driver: Drive takes one,
 * GetOut and DeInit return it after the base work.
 */
#include "game/vehicles/DrivableTank.h"

#include "engine/physics/Collision.h"
#include "game/vehicles/VehicleGameplay.h"
#include "game/vehicles/VehicleGunController.h"

void DrivableTank::OnCollisionSpecific(const engine::Collision& col) {
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay == nullptr || col.contactCount() == 0) {
        return;
    }
    // Only the first contact is used, so one collision hurts once however many points touch.
    const engine::ContactPoint contact = col.GetContact(0);
    gameplay->HitNPC(*this, col.gameObject(), RunOverDamage, contact.point, contact.normal);
}

void DrivableTank::Drive(Player* driver) {
    DrivableVehicle::Drive(driver);
    if (GunController && !gunControll) {
        gunControll = VehicleGunController::Take(GunController.get(), *this, driver);
    }
}

void DrivableTank::GetOut() {
    DrivableVehicle::GetOut();
    VehicleGunController::Return(gunControll);
}

void DrivableTank::DeInit() {
    DrivableVehicle::DeInit();
    VehicleGunController::Return(gunControll);
}
