#pragma once

#include "game/bosses/Action.h"

namespace Game::Mission::Boss {

// Walks to one way point of the level.
class WalkToPoint : public Action {
public:
    void Act(StateController& controller) override;
    int indexLevelPoint = 0;

    static void Reflect(engine::TypeBuilder<WalkToPoint>& type) {
        type.Name("WalkToPoint")
            .Base<Action>()
            .Field("indexLevelPoint", &WalkToPoint::indexLevelPoint);
    }
};

} // namespace Game::Mission::Boss
