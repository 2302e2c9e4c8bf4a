#pragma once

#include "game/bosses/Action.h"

namespace Game::Mission::Boss {

// Walks the way points in turn, from the last back to the first.
class PatrolAction : public Action {
public:
    void Act(StateController& controller) override;

    static void Reflect(engine::TypeBuilder<PatrolAction>& type) {
        type.Name("PatrolAction").Base<Action>();
    }
};

} // namespace Game::Mission::Boss
