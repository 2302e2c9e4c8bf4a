#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// Shows an effect when the player gains a level on foot.
class OnLevelUpEffectEnabler : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnLevelUp();

    engine::Ptr<engine::GameObject> Effect;
};
