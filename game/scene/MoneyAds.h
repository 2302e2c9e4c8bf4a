#pragma once

#include "game/ui/HelpfulAds.h"

// Money, or gems when ByGems; its type is its own field, so it serves the free-money offers.
class MoneyAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return AdsType; }
    void HelpAccepted() override;

    bool ByGems = false;
    int AddedMoney = 300;
    HelpfullAdsType AdsType = HelpfullAdsType::Money;
};
