#pragma once

#include "game/ui/HelpfulAds.h"

// The paid resurrection's offer: the caller's answer resurrects, the help itself is nothing.
class RessurectAds : public HelpfulAds {
public:
    [[nodiscard]] HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ressurect; }
};
