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
    // The ad networks' identifiers, all empty in this edition: the SDK banner, interstitial
    // and rewarded video per platform, and the backup network's game identifiers (empty:
    // the backup never starts).
    struct AdUnitIds {
        std::string AndroidBanner;
        std::string AndroidInterstitial;
        std::string AndroidRewarded;
        std::string IosBanner;
        std::string IosInterstitial;
        std::string IosRewarded;
        std::string AndroidBackupGame;
        std::string IosBackupGame;
    };
    AdUnitIds AdUnits;

    // Read once; a missing or unreadable asset is logged and leaves the values empty.
    [[nodiscard]] static const GameSettings& Get();
};

} // namespace content
