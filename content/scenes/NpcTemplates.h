#pragma once

namespace engine {
class World;
}

// The NPC bodies' share of the templates: the ragdoll they fall as, its chest sensor, and a
// test NPC with the robot's bones and toes, the pedestrian, gang and police NPCs with their
// voices, and the NPCs' brains.
namespace content::scenes {

inline constexpr const char* NpcRagdollTemplate = "Ragdoll/Human";
inline constexpr const char* ChestSensorTemplate = "Ragdoll/ChestSensor";
inline constexpr const char* TestNpcTemplate = "NPC/Test";
inline constexpr const char* PedestrianNpcTemplate = "NPC/Pedestrian";
inline constexpr const char* GangNpcTemplate = "NPC/Gang";
inline constexpr const char* PoliceNpcTemplate = "NPC/Police";
// The fighting robot a wild transformer car stands up as; the car takes its health.
inline constexpr const char* TransformerRobotNpcTemplate = "NPC/TransformerRobot";
inline constexpr const char* SimpleBrainTemplate = "Brain/Simple";
inline constexpr const char* PedestrianBrainTemplate = "Brain/Pedestrian";
inline constexpr const char* SmartBrainTemplate = "Brain/Smart";
inline constexpr const char* BossBrainTemplate = "Brain/Boss";
inline constexpr const char* HumanoidBossNpcTemplate = "NPC/HumanoidBoss";
// Fists, Glock, Shotgun and Minigun: indexes 1 to 3 serve Easy, Normal and Hard.
inline constexpr const char* BossKitTemplate = "Kit/Boss";
inline constexpr const char* FistsKitTemplate = "Kit/Fists";
inline constexpr const char* GlockKitTemplate = "Kit/Glock";
inline constexpr const char* GlockKnifeKitTemplate = "Kit/GlockKnife";
inline constexpr const char* BatKitTemplate = "Kit/Bat";
inline constexpr const char* HelicopterPilotTemplate = "Police/HelicopterPilot";
// The helicopter with three launch points and the pilot under its root ("Pilot").
inline constexpr const char* PoliceHelicopterTemplate = "PoliceHelicopter";
inline constexpr const char* QuietAnimator = "Animators/NPC/Quiet";
inline constexpr const char* CombatAnimator = "Animators/NPC/Combat";

void RegisterNpcTemplates(engine::World& world);

} // namespace content::scenes
