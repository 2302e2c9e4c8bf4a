#pragma once

#include "engine/core/Component.h"

namespace engine {

// A cloth simulation's state only: nothing is simulated headless, but switching the component
// off and on is how a cape is made to settle after its body moved. Enabled means simulating.
class Cloth : public Component {
public:
    [[nodiscard]] bool isSimulating() const { return isActiveAndEnabled(); }

    // Settings kept for the owners that tune them.
    float damping = 0.0f;
    float stretchingStiffness = 1.0f;
    float bendingStiffness = 0.0f;
};

} // namespace engine
