#pragma once

#include "engine/core/Component.h"

namespace Game::GlobalComponent::Training {

// Put on a watched UI element: tells the tutorial each time the element is switched on and
// when it goes.
class TrainingObjectTracker : public engine::Component {
public:
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace Game::GlobalComponent::Training
