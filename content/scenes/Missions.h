#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The boss missions of the game screen: the first mission's level, assets and start trigger,
// the manager on "Managers" and its windows on the game canvas.
namespace content::scenes {

inline constexpr const char* Mission1Level = "Mission1Level";
inline constexpr const char* Mission1Asset = "Missions/Mission1";
inline constexpr const char* MissionListAsset = "Missions/List";
inline constexpr const char* MissionVariablesAsset = "Missions/Variables";
inline constexpr const char* MissionStartTriggerTemplate = "Mission/StartTrigger";
inline constexpr const char* MissionMarkTemplate = "Mission/Mark";
inline constexpr const char* MissionWindows = "UI/Canvas/Game/Mission";
inline constexpr const char* MissionStartWindow = "UI/Canvas/Game/Mission/StartWindow";
inline constexpr const char* MissionConfirmButton = "UI/Canvas/Game/Mission/StartWindow/Confirm";
inline constexpr const char* MissionRejectButton = "UI/Canvas/Game/Mission/StartWindow/Reject";

// The level scene, the templates and the mission assets.
void RegisterMissions(engine::World& world);
// After the player's managers and the boss templates.
void BuildMissions(engine::Scene& scene, engine::GameObject& managers, engine::GameObject& player);

} // namespace content::scenes
