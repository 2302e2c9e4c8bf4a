/*
 * Gets a player out of a building by trying random spots and probing straight down from 10 units
 * above each. The tries move only a candidate point; the player itself is moved once, when a spot
 * is accepted.
 */
#include "game/characters/DontGoTrowBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <cmath>

void DontGoTrowBuilding::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Player")) {
        return;
    }
    engine::Vector3 current = other->transform()->position();
    for (int attempt = 1;; ++attempt) {
        const auto radius = static_cast<float>(engine::Random::Range(5, 10));
        const float angle = engine::Random::Range(0.0f, 6.2831855f);
        const engine::Vector3 candidate =
            current + engine::Vector3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(candidate + engine::Vector3::up * 10.0f,
                                      engine::Vector3::down, hit)) {
            return; // nothing below: the player stays where it is
        }
        // On the last try whatever surface was hit is accepted, which ends the loop.
        if (hit.collider->gameObject()->layer() == GroundLayer || attempt >= MaxTries) {
            other->transform()->SetPosition(hit.point + engine::Vector3::up);
            return;
        }
        // The walk goes on from the rejected spot, so it can leave a wide building step by step.
        current = candidate;
    }
}
