#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Game::Mission::Boss {

class SelectPlayerTransformDecision;

// On the object that stands for the player: enabled, it tells the boss graph's decision that
// it is the one to chase.
class PlayerTransformTracker : public engine::Component {
public:
    void OnEnable() override;

    std::shared_ptr<SelectPlayerTransformDecision> m_PlayerTransformDecision;
};

} // namespace Game::Mission::Boss
