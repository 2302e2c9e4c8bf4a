#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"

#include <memory>

namespace engine {
class Sprite;
}

// One day of the daily gift's cycle.
struct DailyBonus {
    // Shown while the gift is still to come, and once it was taken.
    std::shared_ptr<engine::Sprite> Icon;
    std::shared_ptr<engine::Sprite> ReceivedIcon;
    int Money = 0;
    int Gems = 0;
    // A shop item given with it; none for most days.
    engine::Ptr<GameItem> Item;
};
