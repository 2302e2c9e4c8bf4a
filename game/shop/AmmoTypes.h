#pragma once

#include "engine/core/Reflection.h"

// Which ammunition a weapon fires and an ammunition item holds. The weapons name it; it sits
// with the items so that an ammunition item, below the weapons, can carry it.
enum class AmmoTypes {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    火箭 = 5,
    归位火箭 = 6,
    手雷 = 7,
    电池 = 8,
    高压电池 = 9,
    医疗包 = 10,
    生化枪 = 11,
};

void Reflect(engine::TypeBuilder<AmmoTypes>& type);
