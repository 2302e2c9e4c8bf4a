#pragma once

#include "engine/core/Component.h"

namespace engine {

// Changes how the baker treats the static colliders of its object (and, by default, of its
// children): another area, or left out of the bake.
class NavMeshModifier : public Component {
public:
    bool overrideArea = false;
    int area = 0;
    bool ignoreFromBuild = false;
    bool applyToChildren = true;
};

} // namespace engine
