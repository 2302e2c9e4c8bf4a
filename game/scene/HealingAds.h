#pragma once

#include "game/ui/HelpfulAds.h"

// Heals the player by a share of its maximum health (a dead player's health first goes to 1).
class HealingAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return HelpfullAdsType::Heal; }
    void HelpAccepted() override;

    float HealProcent = 0.25f;
};
