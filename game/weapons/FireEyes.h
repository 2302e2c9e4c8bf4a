#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/RangedWeapon.h"

namespace engine {
class Transform;
}

// The eye laser: a gun with a second muzzle, the other eye. Its second beam is drawn by
// FireEyesTracer.
class FireEyes : public RangedWeapon {
public:
    engine::Ptr<engine::Transform> SecondMuzzle;
};
