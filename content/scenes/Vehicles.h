#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The vehicles' share of the content: the test car and its pooled driving controller, the
// player's driver-status object, and in "Game" the navigation mesh over the ground and a car
// parked near the start.
namespace content::scenes {

inline constexpr const char* TestCar = "TestCar";
inline constexpr const char* CarController = "CarController";
inline constexpr const char* DriverStatusTemplate = "DriverStatus";

// The car itself: body, box, doors 0, 1 and 3, a jump-out point, the "metarig/hips" driver
// skeleton in the seat and the driver-status placement.
void BuildTestCar(engine::GameObject& root, engine::World& world);
void RegisterVehicleTemplates(engine::World& world);
// After the ground and the player's body, whose DriverStatusPrefab it fills when unset.
void BuildVehicles(engine::Scene& scene);

} // namespace content::scenes
