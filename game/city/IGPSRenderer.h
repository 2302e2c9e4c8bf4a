#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Game::GPS {

// Draws one route: its positions, goal end first, or none when the route has no array.
class IGPSRenderer {
public:
    virtual ~IGPSRenderer() = default;
    virtual void SetPositions(const std::vector<engine::Vector3>* positions) = 0;
};

} // namespace Game::GPS
