/*
 * Gives reflection the names of the ability types, spelled as the enumerators.
 */
#include "game/shop/GameItemAbility.h"

void Reflect(engine::TypeBuilder<AbilityType>& type) {
    type.Name("AbilityType")
        .Value("Active", AbilityType::Active)
        .Value("Passive", AbilityType::Passive)
        .Value("Unique", AbilityType::Unique);
}
