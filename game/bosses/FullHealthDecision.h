#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// True once the boss has been damaged: its health share is no longer about 1.
class FullHealthDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;

    static void Reflect(engine::TypeBuilder<FullHealthDecision>& type) {
        type.Name("FullHealthDecision").Base<Decision>();
    }
};

} // namespace Game::Mission::Boss
