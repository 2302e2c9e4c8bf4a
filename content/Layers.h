#pragma once

// The project's physics layers by number, named at start-up before any scene is built. 12 is
// the ragdoll parts' layer and 8 the ground the building push-out accepts; 2 "Ignore Raycast"
// and 4 "Water" are the engine's own.
namespace content::layers {

inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int Terrain = 8;
inline constexpr int BigDynamic = 9;
inline constexpr int ComplexStaticObject = 10;
inline constexpr int SimpleStaticObject = 11;
inline constexpr int SmallDynamic = 12;
inline constexpr int Character = 13;
inline constexpr int TrafficPseudoObstacles = 14;
inline constexpr int CollisionSensor = 15;
inline constexpr int AmbiantSound = 16;
inline constexpr int Projectile = 17;
// The traffic driver's front trigger.
inline constexpr int TrafficSensor = 18;
inline constexpr int MiniMap = 21;

// Names the layers and sets the pairs that never collide.
void RegisterLayers();

} // namespace content::layers
