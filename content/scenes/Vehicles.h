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
inline constexpr const char* TestCarSpecific = "TestCarSpecific";
inline constexpr const char* RobotCarFormSpecific = "RobotCarFormSpecific";
inline constexpr const char* CarSmokeLow = "CarSmokeLow";
inline constexpr const char* CarSmokeMedium = "CarSmokeMedium";
inline constexpr const char* CarSmokeCritical = "CarSmokeCritical";
inline constexpr const char* TestCarWreck = "TestCarWreck";
inline constexpr const char* CarSparks = "CarSparks";
inline constexpr const char* TestCarExplosion = "TestCarExplosion";
inline constexpr const char* RobotBallForm = "RobotBallForm";
inline constexpr const char* BallController = "BallController";
inline constexpr const char* RobotBallFormSpecific = "RobotBallFormSpecific";
inline constexpr float BallRadius = 0.6f;
inline constexpr const char* SportsCar = "SportsCar";
inline constexpr const char* SportsCarSpecific = "SportsCarSpecific";
inline constexpr const char* Van = "Van";
inline constexpr const char* VanSpecific = "VanSpecific";

struct CarTuning {
    float mass = 1500.0f;
    float drag = 0.05f;
    float acceleration = 0.5f;
    float maxSpeed = 120.0f;
    const char* piece = TestCarSpecific;
};

// The car itself: body, box, source, water sensor, substrate, points, its model piece, the
// health with its smoke, wreck and blast; the robot's car form when transformerForm.
void BuildTestCar(engine::GameObject& root, engine::World& world, bool transformerForm = false);
// The city car's frame with another tuning and model piece.
void BuildTunedCar(engine::GameObject& root, engine::World& world, const CarTuning& tuning);
// The robot's ball form: an 800 kg sphere of 1.2 m pushed along the camera's view.
void BuildBall(engine::GameObject& root, engine::World& world);
void RegisterVehicleTemplates(engine::World& world);
// After the ground and the player's body, whose DriverStatusPrefab it fills when unset.
void BuildVehicles(engine::Scene& scene);

} // namespace content::scenes
