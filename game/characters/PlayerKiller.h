#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
}

// Developer tool: a key (and a button shown in development builds) that kills the player.
class PlayerKiller : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    void KillPlayer();

    engine::Ptr<engine::GameObject> KillButton;
    engine::KeyCode KillKey = engine::KeyCode::KeypadMinus;
};
