/*
 * Folds each weapon item's stats into shared extremes at registration, and matches an item by its
 * weapon template.
 */
#include "game/shop/GameItemWeapon.h"

#include "game/shop/ItemHooks.h"

#include <algorithm>

void GameItemWeapon::Init() {
    float damage = 0.0f;
    float attackDelay = 0.0f;
    if (!ItemHooks::Get().WeaponStats(*this, damage, attackDelay)) {
        return;
    }
    // The cap comes last, so a damage of 450 is stored as 300.
    maxDamage = std::min(std::max(maxDamage, damage), DamageLimit);
    // Zero means no delay is recorded yet, so the first positive one is taken; after 0.8, a 0.5
    // replaces it and a 1.0 does not.
    if (attackDelay > 0.0f && (minAttackDelay == 0.0f || attackDelay < minAttackDelay)) {
        minAttackDelay = attackDelay;
    }
}

bool GameItemWeapon::SameParametrWithOther(const Parameters& parametrs) const {
    return FirstIsObject(parametrs, Weapon.Target());
}
