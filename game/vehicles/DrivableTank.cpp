#include "game/vehicles/DrivableTank.h"

#include "engine/physics/Collision.h"
#include "game/vehicles/VehicleGameplay.h"

void DrivableTank::OnCollisionSpecific(const engine::Collision& col) {
    VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay == nullptr || col.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint contact = col.GetContact(0);
    gameplay->HitNPC(*this, col.gameObject(), RunOverDamage, contact.point, contact.normal);
}
