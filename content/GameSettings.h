#pragma once

#include <string>
#include <vector>

namespace content {

// Values people tune without touching code, read from the text asset "Config/GameSettings".
struct GameSettings {
    std::string PrivacyPolicyUrl;
    // The region check: the Endpoints entry it asks (empty: no request), the province that
    // keeps the ads switch as it is and the cities without ads, for the ad bridge and for
    // the consent screen's own check.
    std::string RegionCheckEndpoint;
    std::string RegionShieldProvince;
    std::vector<std::string> RegionShieldCities;
    std::vector<std::string> ConsentRegionShieldCities;
    // The menu's two follow-us pages and the archive the music tracks come from.
    std::vector<std::string> FollowUsPages;
    std::string MusicArchiveUrl;

    // Read once; a missing or unreadable asset is logged and leaves the values empty.
    [[nodiscard]] static const GameSettings& Get();
};

} // namespace content
