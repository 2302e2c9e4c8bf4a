/*
 * Ties text names to TypeOfSound values for the engine's reflection, so code working through it
 * can match one with the other. The texts repeat the enumerators' spelling, including the
 * lower-case "hit".
 */
#include "game/core/TypeOfSound.h"

// The strings are independent of the enumerators: renaming an enumerator leaves its text
// unchanged, and changing a text affects any data that stores the old one.
void Reflect(engine::TypeBuilder<TypeOfSound>& type) {
    type.Name("TypeOfSound")
        .Value("None", TypeOfSound::None)
        .Value("Explosion", TypeOfSound::Explosion)
        .Value("hit", TypeOfSound::hit)
        .Value("CarHit", TypeOfSound::CarHit)
        .Value("CarHitHuman", TypeOfSound::CarHitHuman)
        .Value("CarHitCar", TypeOfSound::CarHitCar)
        .Value("Klaxon", TypeOfSound::Klaxon)
        .Value("StrongCarHit", TypeOfSound::StrongCarHit)
        .Value("KickHumen", TypeOfSound::KickHumen)
        .Value("KickCar", TypeOfSound::KickCar)
        .Value("KickObj", TypeOfSound::KickObj)
        .Value("NormalLanding", TypeOfSound::NormalLanding)
        .Value("HardLanding", TypeOfSound::HardLanding)
        .Value("RopeShoot", TypeOfSound::RopeShoot)
        .Value("Mech", TypeOfSound::Mech)
        .Value("TransformationMain", TypeOfSound::TransformationMain)
        .Value("GetAchievment", TypeOfSound::GetAchievment)
        .Value("GetCollectionItem", TypeOfSound::GetCollectionItem)
        .Value("Fail", TypeOfSound::Fail);
}
