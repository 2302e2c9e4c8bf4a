#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The explosions' share of the content: one pooled template a kind of blast, and the scene's
// explosion effect. A template started with the short form is never started with a long one,
// since the values a long start writes stay on the pooled copy.
namespace content::scenes {

inline constexpr const char* ExplosionFxTemplate = "ExplosionFx";
inline constexpr const char* RocketExplosionTemplate = "RocketExplosion";
inline constexpr const char* GrenadeExplosionTemplate = "GrenadeExplosion";
inline constexpr const char* BigExplosionTemplate = "BigExplosion";
inline constexpr const char* SmallExplosionTemplate = "SmallExplosion";
inline constexpr const char* CarExplosionTemplate = "CarExplosion";
inline constexpr const char* LandingExplosionTemplate = "LandingExplosion";
inline constexpr const char* SmashExplosionTemplate = "SmashExplosion";

// A blast of that range, damage at the centre, push at the centre and throw.
void BuildExplosion(engine::GameObject& root, float range, float damage, float force, bool throws);
void RegisterExplosionTemplates(engine::World& world);
// The scene's one ExplosionSFX, with its fireball and smoke bursts.
void BuildExplosionEffects(engine::Scene& scene);

} // namespace content::scenes
