#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The tutorial hints of the game screen: the manager on "Managers", the hint panel on the
// game canvas (over every other panel) with its hints, and the hint switch in the pause menu.
namespace content::scenes {

inline constexpr const char* HintPanel = "UI/Canvas/Game/HintPanel";
inline constexpr const char* HintToggle = "UI/Canvas/Game/PausePanel/PauseMenu/HintToggle";
// The hints' completion keys.
inline constexpr const char* MoveHint = "MoveStick";
inline constexpr const char* JumpHint = "JumpButton";
inline constexpr const char* PunchHint = "PunchButton";
inline constexpr const char* GetInHint = "GetInButton";
inline constexpr const char* ShopHint = "ShopButton";

// After the HUD, the pause menu, the quest and daily-gift panels: last on the game canvas.
void BuildTrainingHints(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes
