#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// The current state has lasted longer than time.
class TimeOverStateDesition : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;
    float time = 0.0f;

    static void Reflect(engine::TypeBuilder<TimeOverStateDesition>& type) {
        type.Name("TimeOverStateDesition")
            .Base<Decision>()
            .Field("time", &TimeOverStateDesition::time);
    }
};

} // namespace Game::Mission::Boss
