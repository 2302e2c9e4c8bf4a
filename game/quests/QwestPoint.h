#pragma once

#include "engine/core/Component.h"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// The pooled trigger of a reach-point task: the player's sensor walking in tells the task.
// The task sends the trigger back once it takes the notification; one the hub held back (a
// timed quest runs elsewhere) stays, so that the point can still be reached later.
class QwestPoint : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    BaseTask* Task = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
