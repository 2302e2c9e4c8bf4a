#pragma once

#include "game/ui/HelpfulAds.h"

// Gives back a share of the player's maximum stamina.
class SecondBreathAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    void HelpAccepted() override;

    float RecoveryProcent = 0.5f;
};
