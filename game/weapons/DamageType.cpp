/*
 * Registers each damage kind with the reflection layer under its enumerator's own name; a kind
 * added to the enum also needs a Value line here before reflection can name it.
 */
#include "game/weapons/DamageType.h"

namespace Game::Character::CharacterController {

void Reflect(engine::TypeBuilder<DamageType>& type) {
    type.Name("Game.Character.CharacterController.DamageType")
        .Value("Instant", DamageType::Instant)
        .Value("MeleeHit", DamageType::MeleeHit)
        .Value("Bullet", DamageType::Bullet)
        .Value("Explosion", DamageType::Explosion)
        .Value("Water", DamageType::Water)
        .Value("Collision", DamageType::Collision)
        .Value("Energy", DamageType::Energy);
}

} // namespace Game::Character::CharacterController
