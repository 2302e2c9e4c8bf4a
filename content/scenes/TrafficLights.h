#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The traffic's driver template and the lights at the four-way crossings of the street grid.
namespace content::scenes {

inline constexpr const char* TrafficDriverTemplate = "Traffic/TrafficDriver";
inline constexpr const char* TrafficLightsRoot = "Traffic Lights";
// Seconds of each phase as authored; the lights halve the red and the green.
inline constexpr float RedPhaseTime = 10.0f;
inline constexpr float YellowPhaseTime = 2.0f;
inline constexpr float GreenPhaseTime = 10.0f;
// The near face of a blocking box before the crossing point.
inline constexpr float BlockingBoxDistance = 14.0f;

// The invisible driver: its front trigger on "TrafficSensor" and the engine loop's source.
void RegisterTrafficTemplates(engine::World& world);
// A pack at each four-way crossing under "Traffic Lights": the light of the x street
// (RedFirst) and of the z street, each with its lamps and the boxes in its approaches.
void BuildTrafficLights(engine::Scene& scene);

} // namespace content::scenes
