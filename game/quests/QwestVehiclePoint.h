#pragma once

#include "engine/core/Component.h"

namespace Game::GlobalComponent::Qwest {

class BaseTask;

// The pooled trigger of a drive or leave-at-point task: while the player drives, his source
// marker driving in tells the task, with the vehicle he drives. The task sends it back.
class QwestVehiclePoint : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    // The sphere's radius, when it has a sphere.
    void SetRadius(float radius);

    BaseTask* Task = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
