#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/VehicleSetup.h"

namespace engine {
class Animator;
}

// A car's model piece. For now what the door animation reads: the door animator (bool
// "EnterInCar", triggers "LeftOpen" and "RightOpen") and the length of a get-out.
class CarSpecific : public VehicleSpecific {
public:
    engine::Ptr<engine::Animator> CarAnimator;
    float GetOutAnimationTime = 3.0f;
};
