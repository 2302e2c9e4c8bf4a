#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A box, placed with its object, whose walkable surface the baker paints with an area.
class NavMeshModifierVolume : public Component {
public:
    Vector3 size = Vector3::one;
    Vector3 center;
    int area = 0;
};

} // namespace engine
