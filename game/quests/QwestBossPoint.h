#pragma once

#include "engine/core/Component.h"

namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

// The pooled sphere around a boss fight: the player's source marker leaving it tells the
// task.
class QwestBossPoint : public engine::Component {
public:
    void OnTriggerExit(engine::Collider* other) override;
    void SetRadius(float radius);

    Game::GlobalComponent::Qwest::BaseTask* Task = nullptr;
};
