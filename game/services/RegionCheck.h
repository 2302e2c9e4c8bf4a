#pragma once

#include "engine/time/Routine.h"

#include <string>
#include <vector>

// The lookup that decides whether ads may be requested: the reply of an IP-lookup service
// names the player's province and city. Where it asks and which places keep ads off are
// configuration, set at start-up; with no endpoint nothing is asked and ads stay off.
class RegionCheck {
public:
    struct Settings {
        // Name of the Endpoints entry to ask; empty: no request.
        std::string endpointName;
        // Ads keep whatever the flag was in this province; empty: no such province.
        std::string shieldProvince;
        // Cities without ads, for the ad bridge and for the consent screen's check.
        std::vector<std::string> shieldCities;
        std::vector<std::string> consentShieldCities;
    };
    static inline Settings settings;

    static constexpr float Timeout = 2.0f;

    // Asks once and sets `shieldAddress` from the reply: unchanged without an endpoint, in the
    // shield province or for a reply without data, true on a failed request, true in a listed city,
    // false elsewhere. Runs on its owner's routines, which outlive neither the flag nor the text.
    static engine::Routine Run(bool& shieldAddress, std::string& jsonText,
                               std::vector<std::string> cities);
};
