#pragma once

namespace engine {
class Scene;
class Transform;
class World;
} // namespace engine

class DamageOverTimeArea;

// The launchers' share of the content: the pooled projectiles on layer "Projectile", the
// rocket's smoke, the plasma ball's cloud and the permanent burning zone of the test range.
namespace content::scenes {

inline constexpr const char* RocketTemplate = "Rocket";
inline constexpr const char* GrenadeTemplate = "Grenade";
inline constexpr const char* TankShellTemplate = "TankShell";
inline constexpr const char* PlasmaBallTemplate = "PlasmaBall";
inline constexpr const char* MechHomingRocketTemplate = "MechHomingRocket";
inline constexpr const char* BigHomingRocketTemplate = "BigHomingRocket";
inline constexpr const char* SmallHomingRocketTemplate = "SmallHomingRocket";
inline constexpr const char* RocketSmokeTemplate = "RocketSmoke";
inline constexpr const char* PlasmaCloudTemplate = "PlasmaCloud";
inline constexpr const char* BurningZoneObject = "BurningZone";

void RegisterProjectileTemplates(engine::World& world);
// A permanent damage area: a 4 x 2 x 4 m box burning 100 a second whatever stands in it.
DamageOverTimeArea* BuildBurningZone(engine::Scene& scene, engine::Transform* parent);

} // namespace content::scenes
