#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The pooled trigger where an offered quest waits: the player's sensor walking in starts it
// (unless a timed quest runs), and a started quest sends the trigger back to its pool.
class QwestStart : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    // Set by the hub when it offers the quest; cleared when the trigger goes back.
    std::weak_ptr<Game::GlobalComponent::Qwest::Qwest> Qwest;
};

} // namespace Game::GlobalComponent::Qwest
