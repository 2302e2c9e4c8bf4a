#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The walking mechs' share of the content: the big-foot and the spider, their pooled
// controllers, gun controller and model pieces, and in "Game" a big-foot parked on the open
// ground.
namespace content::scenes {

inline constexpr const char* BigfootTemplate = "Bigfoot";
inline constexpr const char* SpiderTemplate = "Spider";
inline constexpr const char* BigfootControllerTemplate = "MechBigfootController";
inline constexpr const char* SpiderControllerTemplate = "MechSpiderController";
inline constexpr const char* MechGunControllerTemplate = "MechGunController";
inline constexpr const char* BigfootSpecificTemplate = "BigfootSpecific";
inline constexpr const char* SpiderSpecificTemplate = "SpiderSpecific";

// A 5000 kg capsule (1.2 m radius, 5 m high) moved by the root animator "Animators/Mech".
void BuildMech(engine::GameObject& root, engine::World& world, bool spider);
void RegisterMechTemplates(engine::World& world);
void BuildMechs(engine::Scene& scene);

} // namespace content::scenes
