#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
}

// The stars of a won level: all hidden at creation, then the first few shown.
class WinnerStarsController : public engine::Component {
public:
    void Awake() override;
    // Shows the first starsCount stars (never more than there are).
    void SetStarts(int starsCount);

    std::vector<engine::Ptr<engine::GameObject>> Stars;
};
