#pragma once

#include "engine/core/Reflection.h"

namespace Game::Mission::Boss {

class StateController;

// A question a transition asks every frame; shared data like the actions.
class Decision {
public:
    virtual ~Decision() = default;
    [[nodiscard]] virtual bool Decide(StateController& controller) = 0;

    static void Reflect(engine::TypeBuilder<Decision>& type) { type.Name("Decision"); }
};

} // namespace Game::Mission::Boss
