#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

// The vehicles' NPC drivers: the seated body, the civilian and police drivers that traffic
// seats in its cars, and the chasing autopilots of police cars and tanks; the police car's
// siren lights and marks; the wild transformer's car and autopilot.
namespace content::scenes {

inline constexpr const char* SeatedDriverBodyTemplate = "Drivers/SeatedBody";
inline constexpr const char* CivilianDriverTemplate = "Drivers/Civilian";
inline constexpr const char* PoliceDriverTemplate = "Drivers/Police";
inline constexpr const char* PoliceAutopilotTemplate = "Autopilot/Police";
inline constexpr const char* TankAutopilotTemplate = "Autopilot/Tank";
// The wild transformer: its autopilot, and the car it drives (a city car with the robot
// template it turns into).
inline constexpr const char* TransformerAutopilotTemplate = "Autopilot/Transformer";
inline constexpr const char* TransformerCarTemplate = "TransformerCar";
// The seated driver's get-out, as long as the NPC's "GetOut" state.
inline constexpr float DriverGetOutAnimationLength = 1.5f;

void RegisterDriverTemplates(engine::World& world);
// Two light groups and two map marks on the roof, and the looping siren.
void BuildPoliceSiren(engine::GameObject& root);

} // namespace content::scenes
