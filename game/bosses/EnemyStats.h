#pragma once

#include "engine/core/Reflection.h"

namespace Game::Mission::Boss {

// A boss's sight and search tuning. searchingTurnSpeed is the largest turn a second, in
// radians.
struct EnemyStats {
    float lookRange = 40.0f;
    float lookSphereCastRadius = 1.0f;
    float searchDuration = 4.0f;
    float searchingTurnSpeed = 120.0f;

    static void Reflect(engine::TypeBuilder<EnemyStats>& type) {
        type.Name("EnemyStats")
            .Field("lookRange", &EnemyStats::lookRange)
            .Field("lookSphereCastRadius", &EnemyStats::lookSphereCastRadius)
            .Field("searchDuration", &EnemyStats::searchDuration)
            .Field("searchingTurnSpeed", &EnemyStats::searchingTurnSpeed);
    }
};

} // namespace Game::Mission::Boss
