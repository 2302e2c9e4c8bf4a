#pragma once

#include "game/ui/HelpfulAds.h"

// Refills the ammunition of the player's current weapon.
class AmmoAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ammo; }
    void HelpAccepted() override;
};
