#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

// The tank's share of the content: the 20 t tracked hull with six road wheels a side, its
// pooled driving controller, model piece, wheel dust and exhausts, the turret's pooled gun
// controller with the tank cannon, and the robot's tank form.
namespace content::scenes {

inline constexpr const char* TestTank = "TestTank";
inline constexpr const char* TankControllerTemplate = "TankController";
inline constexpr const char* TankSpecificTemplate = "TankSpecific";
inline constexpr const char* TankWheelDust = "TankWheelDust";
inline constexpr const char* TankNormalExhaust = "TankNormalExhaust";
inline constexpr const char* TankHeavyExhaust = "TankHeavyExhaust";
inline constexpr const char* RobotTankForm = "RobotTankForm";
inline constexpr const char* TankGunControllerTemplate = "TankGunController";

// The hull with its wheels, tracks, turret, points, model piece and health; the robot's tank
// form when transformerForm.
void BuildTank(engine::GameObject& root, engine::World& world, bool transformerForm = false);
void RegisterTankTemplates(engine::World& world);

} // namespace content::scenes
