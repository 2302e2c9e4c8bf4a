#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Transform;
}

// A vehicle's set-up as the player's entry reads it: its radio, the name shown on entry,
// the driver skeleton ("metarig" with a child "hips") the player's skeleton is blended onto,
// and where the driver-status object sits.
class VehicleSpecific : public engine::Component {
public:
    bool HasRadio = false;
    // The vehicle-list name shown in the message log.
    std::string Name;
    engine::Ptr<engine::Transform> PlayerSkeleton;
    engine::Vector3 PlayerDriverStatusPosition;
    engine::Vector3 PlayerDriverStatusRotation;
};
