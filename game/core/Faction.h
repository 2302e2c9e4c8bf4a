#pragma once

#include "engine/core/Reflection.h"

namespace Game::Character::CharacterController {

// The side an entity belongs to. The underlying type is fixed: folders below the bodies
// declare it without its members.
enum class Faction : int {
    NoneFaction = 0,
    Player = 1,
    Civilian = 2,
    Gang = 3,
    Police = 4,
    Military = 5,
    Rednecks = 6,
    Mafia = 7,
    Yakuza = 8,
    Transformer = 9,
    Boss = 10,
    RobotMech = 11,
    RobotHum = 12,
    Big_car_robots = 13,
};

enum class Relations { Friendly = 0, Neutral = 1, Hostile = 2 };

void Reflect(engine::TypeBuilder<Faction>& type);
void Reflect(engine::TypeBuilder<Relations>& type);

} // namespace Game::Character::CharacterController
