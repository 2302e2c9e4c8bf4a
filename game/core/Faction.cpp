/*
 * Gives the faction and relation enums their reflected type names and member names. Both functions
 * sit in the enums' own namespace, where argument-dependent lookup on the TypeBuilder argument can
 * find them.
 */
#include "game/core/Faction.h"

namespace Game::Character::CharacterController {

void Reflect(engine::TypeBuilder<Faction>& type) {
    // The type name is dotted text, not the C++ spelling with colons; data that refers to it must
    // match it exactly.
    type.Name("Game.Character.CharacterController.Faction")
        .Value("NoneFaction", Faction::NoneFaction)
        .Value("Player", Faction::Player)
        .Value("Civilian", Faction::Civilian)
        .Value("Gang", Faction::Gang)
        .Value("Police", Faction::Police)
        .Value("Military", Faction::Military)
        .Value("Rednecks", Faction::Rednecks)
        .Value("Mafia", Faction::Mafia)
        .Value("Yakuza", Faction::Yakuza)
        .Value("Transformer", Faction::Transformer)
        .Value("Boss", Faction::Boss)
        .Value("RobotMech", Faction::RobotMech)
        .Value("RobotHum", Faction::RobotHum)
        .Value("Big_car_robots", Faction::Big_car_robots);
}

void Reflect(engine::TypeBuilder<Relations>& type) {
    type.Name("Game.Character.CharacterController.Relations")
        .Value("Friendly", Relations::Friendly)
        .Value("Neutral", Relations::Neutral)
        .Value("Hostile", Relations::Hostile);
}

} // namespace Game::Character::CharacterController
