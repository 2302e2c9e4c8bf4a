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
inline constexpr const char* Taxi = "Taxi";
inline constexpr const char* TaxiSpecific = "TaxiSpecific";
inline constexpr const char* PoliceCar = "PoliceCar";
inline constexpr const char* PoliceCarSpecific = "PoliceCarSpecific";
inline constexpr const char* Ambulance = "Ambulance";
inline constexpr const char* AmbulanceSpecific = "AmbulanceSpecific";
inline constexpr const char* FireTruck = "FireTruck";
inline constexpr const char* FireTruckSpecific = "FireTruckSpecific";

// What sets one car kind apart on the city car's frame.
struct CarTuning {
    float mass = 1500.0f;
    float drag = 0.05f;
    float acceleration = 0.5f;
    float maxSpeed = 120.0f;
    const char* piece = TestCarSpecific;
    // The robot's own vehicle form, entered by transforming.
    bool transformerForm = false;
    // Roof lights and map marks that flash while an officer sits.
    bool siren = false;
};

inline constexpr CarTuning CityCarTuning{};
inline constexpr CarTuning RobotCarFormTuning{1300.0f, 0.03f, 0.6f, 160.0f, RobotCarFormSpecific,
                                              true};

// A car on the city car's frame: body, shell, source, water sensor, substrate, four wheels
// (the front two steered), points, its model piece, the health with its smoke, wreck and blast.
void BuildTunedCar(engine::GameObject& root, engine::World& world, const CarTuning& tuning);
// The robot's ball form: an 800 kg sphere of 1.2 m pushed along the camera's view.
void BuildBall(engine::GameObject& root, engine::World& world);
void RegisterVehicleTemplates(engine::World& world);
// After the ground and the player's body, whose DriverStatusPrefab it fills when unset.
void BuildVehicles(engine::Scene& scene);

} // namespace content::scenes
