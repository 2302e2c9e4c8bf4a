#pragma once

#include "engine/core/Reflection.h"

namespace Game::Mission::Boss {

class StateController;

// What a state does every frame while it is current. Actions are shared data: one object may
// serve several states and bosses, so an action keeps nothing of a boss.
class Action {
public:
    virtual ~Action() = default;
    virtual void Act(StateController& controller) = 0;

    static void Reflect(engine::TypeBuilder<Action>& type) { type.Name("Action"); }
};

} // namespace Game::Mission::Boss
