#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The default robot of "Game": the body with its physics, animation, locomotion, sensors and
// set-up records, its transformation into a vehicle and back, and its links to the HUD.
namespace content::scenes {

inline constexpr const char* PlayerObject = "Player";
// The robot's vehicle form, a pooled template.
inline constexpr const char* RobotCarForm = "RobotCarForm";
// The robot model whose vehicle form is the ball ("RobotBallForm"), for the model switch.
inline constexpr const char* BallRobot = "BallRobot";
// The transformation button's icon, under "OnGroundControls/Transformation".
inline constexpr const char* TransformationIcon = "Icon";
// The jump charge image under "UI/Canvas/Game/Main".
inline constexpr const char* JumpPowerFiller = "JumpPowerFiller";

// The vehicle-form template, before any scene is built.
void RegisterRobotCarForm(engine::World& world);
// The ball robot's template; after the vehicles' templates and "PlayerRagdoll".
void RegisterBallRobot(engine::World& world);
// After the camera rig and the HUD root "UI", before PlayerManager: its creation runs the
// body's set-up.
engine::GameObject* BuildPlayerBody(engine::Scene& scene);
// Once the HUD is built: the stat bars, the jump charge image and the character buttons.
void LinkPlayerHud(engine::Scene& scene, engine::GameObject& body);

} // namespace content::scenes
