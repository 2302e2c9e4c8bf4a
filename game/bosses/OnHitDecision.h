#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// The boss was hit by someone less than 0.3 s ago.
class OnHitDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;

    // How long a hit keeps the boss alert, in seconds.
    static constexpr float HitMemory = 0.3f;

    static void Reflect(engine::TypeBuilder<OnHitDecision>& type) {
        type.Name("OnHitDecision").Base<Decision>();
    }
};

} // namespace Game::Mission::Boss
