#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The marks of hits and shots: the blood splashes and the laser beam's line as pooled
// templates, and the scene's two hit effects.
namespace content::scenes {

inline constexpr const char* BloodSplash1Template = "BloodSplash1";
inline constexpr const char* BloodSplash2Template = "BloodSplash2";
inline constexpr const char* LaserBeamTemplate = "LaserBeam";

void RegisterHitEffectTemplates(engine::World& world);
// "BloodHitEffect" and "SparksHitEffect", under "Managers" when the scene has it: each moves
// to the hit it shows, so each is an object of its own.
void BuildHitEffects(engine::Scene& scene);

} // namespace content::scenes
