#include "game/vehicles/DrivableHelicopter.h"

#include "game/vehicles/VehicleController.h"

bool DrivableHelicopter::IsGrounded() const {
    const auto* helicopter = dynamic_cast<const HelicopterController*>(controller.get());
    if (controller && helicopter == nullptr) {
        return true;
    }
    return helicopter == nullptr || helicopter->IsOnGround;
}
