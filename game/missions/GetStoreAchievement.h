#pragma once

#include "game/quests/Achievement.h"

// Ten purchases in the shop.
class GetStoreAchievement : public Achievement {
public:
    void Init() override;
    void GetShopEvent() override;
};
