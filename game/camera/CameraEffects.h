/*
 * Defines the selectable camera effects and registers their names with the reflection system.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace Game::Character::Effects {

// The camera effects the manager creates by type.
struct CameraEffects {
    enum class Type {
        Explosion = 0,
        Stomp = 1,
        Earthquake = 2,
        Yes = 3,
        No = 4,
        FireKick = 5,
        SprintShake = 6,
    };

    // As a friend defined inside the struct, it is found through the enum's enclosing class. A new
    // enumerator needs its own Value entry here to be registered.
    friend void Reflect(engine::TypeBuilder<Type>& type) {
        type.Name("Game.Character.Effects.CameraEffects+Type")
            .Value("Explosion", Type::Explosion)
            .Value("Stomp", Type::Stomp)
            .Value("Earthquake", Type::Earthquake)
            .Value("Yes", Type::Yes)
            .Value("No", Type::No)
            .Value("FireKick", Type::FireKick)
            .Value("SprintShake", Type::SprintShake);
    }
};

} // namespace Game::Character::Effects
