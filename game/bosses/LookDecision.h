#pragma once

#include "engine/serial/ValueTypes.h"
#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// A sphere cast from the eyes meets the player within the look range; the player hit becomes the
// target.
class LookDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;
    engine::LayerMask LookMask;

    static void Reflect(engine::TypeBuilder<LookDecision>& type) {
        type.Name("LookDecision").Base<Decision>().Field("LookMask", &LookDecision::LookMask);
    }
};

} // namespace Game::Mission::Boss
