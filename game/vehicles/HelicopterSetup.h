#pragma once

#include "engine/core/Ptr.h"
#include "game/vehicles/VehicleSetup.h"

namespace engine {
class Animator;
}

// A helicopter's model piece: the cabin doors' animator (bool "EnterIn", trigger "Open") and
// how long a get-out on the ground takes before the controller lets go.
class HelicopterSpecific : public VehicleSpecific {
public:
    static constexpr const char* OpenCabineTrigger = "Open";
    static constexpr const char* EnterAnimatorBool = "EnterIn";

    engine::Ptr<engine::Animator> CabinAnimator;
    float GetOutAnimationTime = 3.0f;
};
