#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class DrivableVehicle;

namespace Game::Vehicle {

// On a child collider kept on a body of its own: passes its collisions to the vehicle, so
// that they count for the vehicle's collision damage and sounds.
class OnCollisionEnterRerouting : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

    engine::Ptr<DrivableVehicle> Reciever;
};

} // namespace Game::Vehicle
