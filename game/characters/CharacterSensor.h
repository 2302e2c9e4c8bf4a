#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Game::Character {

// The player's trigger sensor; quest points and pick-ups recognise the player by it. A talking
// NPC that may greet is greeted when it enters; a vehicle inside it is reported to the vehicle
// interactions (an obstacle while the body walks to a door, else a candidate to offer).
class CharacterSensor : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    // Told of a collider touched while the player is not flying; the metro, above the bodies,
    // installs it to offer its stations.
    static inline std::function<void(engine::Collider&)> TouchWhileWalking;
};

} // namespace Game::Character
