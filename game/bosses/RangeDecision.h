#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// The target is nearer than range, or the player has touched the boss since its last attack began.
class RangeDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;
    float range = 0.0f;

    static void Reflect(engine::TypeBuilder<RangeDecision>& type) {
        type.Name("RangeDecision").Base<Decision>().Field("range", &RangeDecision::range);
    }
};

} // namespace Game::Mission::Boss
