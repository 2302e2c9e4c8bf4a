#pragma once

#include "game/bosses/Action.h"

namespace Game::Mission::Boss {

// Walks to the target, the player when none was chosen.
class ChaseAction : public Action {
public:
    void Act(StateController& controller) override;

    static void Reflect(engine::TypeBuilder<ChaseAction>& type) {
        type.Name("ChaseAction").Base<Action>();
    }
};

} // namespace Game::Mission::Boss
