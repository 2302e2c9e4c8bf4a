#pragma once

#include "game/ui/HelpfulAds.h"

// Repairs the player's last vehicle by a share of its maximum health.
class RepairAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override {
        return HelpfullAdsType::VehicleRepair;
    }
    void HelpAccepted() override;

    float RepairProcent = 0.5f;
};
