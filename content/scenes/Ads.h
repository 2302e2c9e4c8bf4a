#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The ads of "Menu" and "Game": the persistent ads template (controller, loading screen,
// offline ads), the promoted apps, a scene's banner strip and the help offers.
namespace content::scenes {

inline constexpr const char* AdsTemplate = "Ads/AdsPrefab";
inline constexpr const char* AppOne = "Ads/Apps/One";
inline constexpr const char* AppTwo = "Ads/Apps/Two";
// Paths from the template's root.
inline constexpr const char* OfflineAdPath = "OfflineAds/External";
inline constexpr const char* OfflineAdCloseButton = "OfflineAds/External/CloseButton";

// The promoted apps and the template.
void RegisterAds(engine::World& world);
// A copy of the ads template (only the first one stays), and under `parent` the banner
// strip "AdsBanner" with the rest of the screen "AdsMain", held by an AdsManager "Ads".
void BuildAds(engine::Scene& scene, engine::GameObject& parent);
// HelpfullAdsManager on `owner` with one child per offer.
void BuildHelpOffers(engine::Scene& scene, engine::GameObject& owner);

} // namespace content::scenes
