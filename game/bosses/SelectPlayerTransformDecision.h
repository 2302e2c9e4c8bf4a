#pragma once

#include "engine/core/Ptr.h"
#include "game/bosses/Decision.h"

namespace engine {
class Transform;
}

namespace Game::Mission::Boss {

// The object standing for the player is known (its tracker set it); it becomes the target.
class SelectPlayerTransformDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;
    // Set by the player's PlayerTransformTracker; a handle, so a destroyed body reads as none.
    engine::Ptr<engine::Transform> m_PlayerTransform;

    static void Reflect(engine::TypeBuilder<SelectPlayerTransformDecision>& type) {
        type.Name("SelectPlayerTransformDecision").Base<Decision>();
    }
};

} // namespace Game::Mission::Boss
