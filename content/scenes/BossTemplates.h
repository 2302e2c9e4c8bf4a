#pragma once

namespace engine {
class World;
}

// The mission boss's share of the templates: the boss of the first mission with its graph,
// health and sight data, and its shots (made and destroyed, never pooled).
namespace content::scenes {

inline constexpr const char* Mission1BossTemplate = "Boss/Mission1";
inline constexpr const char* BossSmashShotTemplate = "Boss/SmashShot";
inline constexpr const char* BossRocketShotTemplate = "Boss/RocketShot";
inline constexpr const char* BossLaserShotTemplate = "Boss/LaserShot";
inline constexpr const char* BossLaserRingShotTemplate = "Boss/LaserRingShot";
inline constexpr const char* Mission1BossGraph = "Bosses/Mission1Graph";

void RegisterBossTemplates(engine::World& world);

} // namespace content::scenes
