#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// Stands and turns to where the last attacker stood; true once the search has lasted
// searchDuration.
class ScanDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;

    static void Reflect(engine::TypeBuilder<ScanDecision>& type) {
        type.Name("ScanDecision").Base<Decision>();
    }
};

} // namespace Game::Mission::Boss
