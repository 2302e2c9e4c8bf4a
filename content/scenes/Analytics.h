#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The analytics content: the persistent hub of "Menu" with its adapters and UI event table,
// the controller of "Game" with its thresholds and ranges, and the frame-rate display.
namespace content::scenes {

inline constexpr const char* AnalyticsHubObject = "AnalyticsManager";

void BuildAnalyticsHub(engine::Scene& scene);
void AddAnalyticsController(engine::GameObject& managers);
// A small "{0} FPS" text in a corner of `parent`.
void BuildFpsDisplay(engine::Scene& scene, engine::GameObject& parent);

} // namespace content::scenes
