#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The placed city objects of "Game" under "City": bins and benches along the sidewalks as
// props, a pedestrian and a guard respawn spot in the north-east gang quarter, the
// tutorial's practice spot south-west of the start, and the StashManager on "Managers" that
// switches them, the other spots and the effect areas with their sectors.
namespace content::scenes {

inline constexpr const char* CityRoot = "City";
inline constexpr const char* PedestrianSpot = "City/PedestrianSpot";
inline constexpr const char* GuardSpot = "City/GuardSpot";
// The tutorial's practice spot: a pedestrian kept there, taken back once led 10 m off.
inline constexpr const char* PracticeSpot = "City/PracticeSpot";
inline constexpr float PracticeRespawnTime = 10.0f;

// After the managers and the NPC pools, once every spot of the scene is built.
void BuildCityStash(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes
