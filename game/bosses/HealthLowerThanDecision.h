/*
 * A health test whose threshold is data: Reflect registers value, so each instance can carry its
 * own.
 */
#pragma once

#include "game/bosses/Decision.h"

namespace Game::Mission::Boss {

// The boss's health share is below value.
class HealthLowerThanDecision : public Decision {
public:
    [[nodiscard]] bool Decide(StateController& controller) override;
    // A share where 1 is full health, not hit points.
    float value = 0.5f;

    static void Reflect(engine::TypeBuilder<HealthLowerThanDecision>& type) {
        type.Name("HealthLowerThanDecision")
            .Base<Decision>()
            .Field("value", &HealthLowerThanDecision::value);
    }
};

} // namespace Game::Mission::Boss
