#pragma once

#include "game/bosses/Action.h"

namespace Game::Mission::Boss {

// Stands and turns to the target by at most turnSpeed radians a second, not during an attack.
class RotateToChaserAction : public Action {
public:
    void Act(StateController& controller) override;
    float turnSpeed = 120.0f;

    static void Reflect(engine::TypeBuilder<RotateToChaserAction>& type) {
        type.Name("RotateToChaserAction")
            .Base<Action>()
            .Field("turnSpeed", &RotateToChaserAction::turnSpeed);
    }
};

} // namespace Game::Mission::Boss
