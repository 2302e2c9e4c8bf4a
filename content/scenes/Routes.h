#pragma once

namespace engine {
class GameObject;
} // namespace engine

// The GPS of "Game": "Managers/GPS" with the manager (road snapping, 5 m, 0.5 s) and its
// vehicle switch, and a ribbon for each route just above the roads (quest red, user mark
// blue).
namespace content::scenes {

inline constexpr const char* GPSObject = "Managers/GPS";

void BuildRoutes(engine::GameObject& managers);

} // namespace content::scenes
