#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The two-wheelers' share of the content: the motorbike with its driving controller and its
// model piece, the bicycle with its controller and animator, and in "Game" one of each parked
// near the start.
namespace content::scenes {

inline constexpr const char* Motorbike = "Motorbike";
inline constexpr const char* MotorbikeController = "MotorbikeController";
inline constexpr const char* MotorbikeSpecific = "MotorbikeSpecific";
inline constexpr const char* Bicycle = "Bicycle";
inline constexpr const char* BicycleController = "BicycleController";
inline constexpr float BikeWheelRadius = 0.33f;

// The motorbike: a 500 kg body on two wheels, source, water sensor, substrate, head trigger,
// points, its model piece, the health with the car's smoke, wreck and blast.
void BuildMotorbike(engine::GameObject& root, engine::World& world);
// The bicycle: the same frame with a stiffer rear wheel, its rider skeleton "metarig" and
// the animator on the root; no health.
void BuildBicycle(engine::GameObject& root, engine::World& world);
void RegisterBikeTemplates(engine::World& world);
// After the vehicles.
void BuildBikes(engine::Scene& scene);

} // namespace content::scenes
