#pragma once

namespace engine {
class Animator;
class GameObject;
class Scene;
} // namespace engine

// The panels of the game screen and the menu: the pause, win, lose and shop panels under the
// HUD's panel manager with the pause button, the yes/no dialog drawn over everything, and the
// menu's panel manager with its main, levels and loading panels.
namespace content::scenes {

inline constexpr const char* PauseButton = "UI/Canvas/Game/Main/PauseButton";
inline constexpr const char* PausePanel = "UI/Canvas/Game/PausePanel";
inline constexpr const char* YesNoPanel = "UI/Overlay/YesNoPanel";
inline constexpr const char* MenuYesNoPanel = "Overlay/YesNoPanel";

// The yes/no dialog on its own overlay canvas under `parent` (none: a root canvas).
void BuildYesNoPanel(engine::Scene& scene, engine::GameObject* parent);
// After the player managers (the HUD's panel manager on "UI/Canvas/Game" and the medicine kit).
void BuildGamePanels(engine::Scene& scene);
// After the menu's "Canvas" with "Main" and "Loading".
void BuildMenuPanels(engine::Scene& scene);
// The panels' animator ("Animators/ControlPanel", bool "Open", real time) on a panel that a
// panel manager switches.
engine::Animator* AddPanelAnimator(engine::GameObject& panel);

} // namespace content::scenes
