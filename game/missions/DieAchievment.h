#pragma once

#include "game/quests/Achievement.h"

// Thirty deaths of any kind; it completes at the death after the counter is full, the 31st.
class DieAchievment : public Achievement {
public:
    void Init() override;
    void PlayerDeadEvent(DethType type) override;
};
