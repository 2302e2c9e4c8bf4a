#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

// The flying vehicles' share of the content: the 2000 kg helicopter with its rotor, cabin
// piece and pooled controller, the 5000 kg jet plane with its engine and pooled controller,
// and the robot's helicopter and plane forms.
namespace content::scenes {

inline constexpr const char* TestHelicopter = "TestHelicopter";
inline constexpr const char* HelicopterControllerTemplate = "HelicopterController";
inline constexpr const char* HelicopterSpecificTemplate = "HelicopterSpecific";
inline constexpr const char* RobotHelicopterForm = "RobotHelicopterForm";
inline constexpr const char* TestPlane = "TestPlane";
inline constexpr const char* AircraftControllerTemplate = "AircraftController";
inline constexpr const char* AircraftSpecificTemplate = "AircraftSpecific";
inline constexpr const char* RobotPlaneForm = "RobotPlaneForm";
inline constexpr const char* HelicopterGunControllerTemplate = "HelicopterGunController";
inline constexpr const char* AircraftGunControllerTemplate = "AircraftGunController";

void BuildHelicopter(engine::GameObject& root, engine::World& world, bool transformerForm = false);
void BuildPlane(engine::GameObject& root, engine::World& world, bool transformerForm = false);
void RegisterAircraftTemplates(engine::World& world);

} // namespace content::scenes
