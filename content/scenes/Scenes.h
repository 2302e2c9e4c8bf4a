#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The scenes of the game's flow, in build order: consent (index 0), the privacy-policy
// screen (index 1), "Menu", "Game", "PerformanceDetecting".
namespace content::scenes {

inline constexpr const char* Consent = "Consent";
inline constexpr const char* PrivacyPolicy = "PrivacyPolicy";

// Object names the headless player looks for.
inline constexpr const char* ConsentAcceptButton = "Consent/Dialog/Accept";
inline constexpr const char* MenuPlayButton = "Canvas/Main/Play";
inline constexpr const char* MenuPrivacyConfirmButton = "Canvas/PrivacyPanel/Confirm";

void BuildConsent(engine::Scene& scene);
void BuildPrivacyPolicy(engine::Scene& scene);
void BuildMenu(engine::Scene& scene);
void BuildGame(engine::Scene& scene);
void BuildPerformanceDetecting(engine::Scene& scene);

// Not in the flow: the Game scene with camera obstacles, for tests and manual runs.
inline constexpr const char* CameraTest = "CameraTest";
void BuildCameraTest(engine::Scene& scene);

// Not in the flow: the camera kit's demo with its enemies, and their templates.
inline constexpr const char* CameraDemo = "CameraDemo";
inline constexpr const char* DemoZombie = "DemoZombie";
inline constexpr const char* DemoCaveWorm = "DemoCaveWorm";
void BuildCameraDemo(engine::Scene& scene);
void RegisterCameraDemoTemplates(engine::World& world);

// Not in the flow: the camera kit's other demos (a simple body with every mode, the player
// switcher, spawn and despawn, the custom input preset) and the simple body's template.
inline constexpr const char* CameraDummyDemo = "CameraDummyDemo";
inline constexpr const char* CameraMultiplayerDemo = "CameraMultiplayerDemo";
inline constexpr const char* CameraSpawnDespawnDemo = "CameraSpawnDespawnDemo";
inline constexpr const char* CameraCustomInputDemo = "CameraCustomInputDemo";
inline constexpr const char* DemoDummyPlayer = "DemoDummyPlayer";
inline constexpr int MultiplayerDemoPlayers = 3;
void RegisterCameraKitDemos(engine::World& world);

// Not in the flow: the Game scene with the weapons' targets, a thin wall, loose bodies and the
// permanent "BurningZone", for tests.
inline constexpr const char* WeaponsRange = "WeaponsRange";
void BuildWeaponsRange(engine::Scene& scene);

// The templates the scenes use: sound emitters, the robot's ragdoll and its wake-up controller.
void RegisterTemplates(engine::World& world);

} // namespace content::scenes
