#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

// A pooled blast. For now its start: the effect, damage and push come with the weapons; the
// blast goes back to its pool at once.
class Explosion : public engine::Component {
public:
    // Fires the blast at its position on behalf of initiator, sparing the ignored objects.
    void Init(Game::Character::CharacterController::HitEntity* initiator,
              const std::vector<engine::GameObject*>& ignored);

    // What the last start was given, and how many starts there were.
    std::vector<engine::Ptr<engine::GameObject>> IgnoredObjects;
    int Fired = 0;
};
