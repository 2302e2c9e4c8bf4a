/*
 * Numbers the camera modes and gives those numbers names for reflection. The enum and the list in
 * Reflect are separate, so a new mode needs an entry in both.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace Game::Character::Modes {

// The kinds of camera mode; every mode returns one constant.
struct Modes {
    // The values are written out so that inserting a mode does not renumber the others.
    enum class Type {
        ThirdPerson = 0,
        ThirdPersonVehicle = 1,
        RTS = 2,
        RPG = 3,
        LookAt = 4,
        Orbit = 5,
        Dead = 6,
        FPS = 7,
        Debug = 8,
        None = 9,
        Shop = 10,
        Fly = 11,
        ThirdPersonBig = 12,
        Shark = 13,
    };

    // As a friend defined inside the struct, it is found by argument-dependent lookup through
    // TypeBuilder<Type>.
    friend void Reflect(engine::TypeBuilder<Type>& type) {
        type.Name("Game.Character.Modes.Modes+Type")
            .Value("ThirdPerson", Type::ThirdPerson)
            .Value("ThirdPersonVehicle", Type::ThirdPersonVehicle)
            .Value("RTS", Type::RTS)
            .Value("RPG", Type::RPG)
            .Value("LookAt", Type::LookAt)
            .Value("Orbit", Type::Orbit)
            .Value("Dead", Type::Dead)
            .Value("FPS", Type::FPS)
            .Value("Debug", Type::Debug)
            .Value("None", Type::None)
            .Value("Shop", Type::Shop)
            .Value("Fly", Type::Fly)
            .Value("ThirdPersonBig", Type::ThirdPersonBig)
            .Value("Shark", Type::Shark);
    }
};

} // namespace Game::Character::Modes
