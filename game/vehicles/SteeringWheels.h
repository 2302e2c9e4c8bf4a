#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class WheelCollider;
}

// The wheels of a car that steer.
class SteeringWheels : public engine::Component {
public:
    std::vector<engine::Ptr<engine::WheelCollider>> Wheels;
};
