#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// The target is in the scene and active.
class ActiveStateDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;

    static void Reflect(engine::TypeBuilder<ActiveStateDecision>& type) {
        type.Name("ActiveStateDecision").Base<Decision>();
    }
};

} // namespace Game::Mission::Boss
