#pragma once

#include "game/shop/GameItem.h"

#include <string>

class Weapon;

// A weapon item: the weapon template it puts into a weapon slot. Registration keeps the
// extremes of all weapon items, which the shop's weapon bars are scaled by.
class GameItemWeapon : public GameItem {
public:
    static constexpr float DamageLimit = 300.0f;

    // The largest damage of the registered weapons (at most DamageLimit) and the smallest
    // positive attack delay; never reset, so they hold over every registration of the run.
    static inline float maxDamage = 0.0f;
    static inline float minAttackDelay = 0.0f;

    void Init() override;
    // parametrs[0] (the weapon template as an object) is this item's weapon.
    [[nodiscard]] bool SameParametrWithOther(const Parameters& parametrs) const override;

    engine::Ptr<::Weapon> Weapon;
    std::string CreatePrevMod;
};
