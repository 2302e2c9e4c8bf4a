#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/StuffHelper.h"

namespace engine {
class Transform;
}

// A shop dummy's body: what the robot wears things on, and the hand that holds a previewed
// weapon.
class PreviewStuffHelper : public StuffHelper {
public:
    engine::Ptr<engine::Transform> PreviewWeaponPlaceholder;
};
