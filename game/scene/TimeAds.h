#pragma once

#include "game/ui/HelpfulAds.h"

// Adds a share of the running quest's maximum time.
class TimeAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return HelpfullAdsType::Time; }
    void HelpAccepted() override;

    float ProcentTime = 0.25f;
};
