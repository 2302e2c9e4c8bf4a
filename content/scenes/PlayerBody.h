#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The default robot of "Game": the body with its physics, animation, locomotion, sensors and
// set-up records, and its links to the HUD.
namespace content::scenes {

inline constexpr const char* PlayerObject = "Player";
// The jump charge image under "UI/Canvas/Game/Main".
inline constexpr const char* JumpPowerFiller = "JumpPowerFiller";

// After the camera rig and the HUD root "UI", before PlayerManager: its creation runs the
// body's set-up.
engine::GameObject* BuildPlayerBody(engine::Scene& scene);
// Once the HUD is built: the stat bars, the jump charge image and the character buttons.
void LinkPlayerHud(engine::Scene& scene, engine::GameObject& body);

} // namespace content::scenes
