#pragma once

#include "engine/core/Reflection.h"

// The kinds of the player's death that the death flow reports and the suicide achievement
// tells apart; named SuicideAchievment::DethType where the achievement is known. It stands
// apart so that the notification interface, which the achievement implements, can name it.
enum class DethType {
    None = 0,
    Drowing = 1,
    Falling = 2,
    Explosion = 3,
    CarAccident = 4,
    Shooting = 5,
};

void Reflect(engine::TypeBuilder<DethType>& type);
