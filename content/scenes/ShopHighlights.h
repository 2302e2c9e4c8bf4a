#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The buy task's guide over the shop of "Game": the glow and marker templates, and the guide
// with the buttons into the shop, the buy button and the shop's exit. Built after the shop panel.
namespace content::scenes {

inline constexpr const char* HighlightButtonTemplate = "UI/Highlight/Button";
inline constexpr const char* HighlightMarkerTemplate = "UI/Highlight/Marker";
inline constexpr const char* HighlightsObject = "UI/Canvas/Highlights";

void RegisterShopHighlightTemplates(engine::World& world);
void BuildShopHighlights(engine::Scene& scene);

} // namespace content::scenes
