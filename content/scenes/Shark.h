#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The shark's share of the content: the shark, the robot's shark form, its pooled controller
// and model piece, and in "Game" the sloping beach into the lake with a shark waiting in the
// shallows.
namespace content::scenes {

inline constexpr const char* SharkTemplate = "Shark";
inline constexpr const char* RobotSharkForm = "RobotSharkForm";
inline constexpr const char* SharkControllerTemplate = "SharkController";
inline constexpr const char* SharkSpecificTemplate = "SharkSpecific";
inline constexpr const char* Beach = "Beach";

// A 1000 kg swimmer with drag 2: it settles at 11.25 m/s swimming and 22.5 m/s sprinting.
void BuildShark(engine::GameObject& root, engine::World& world, bool transformerForm = false);
void RegisterSharkTemplates(engine::World& world);
// The beach from the ground's edge down into the lake, and a parked shark in the water.
void BuildSharkShore(engine::Scene& scene);

} // namespace content::scenes
