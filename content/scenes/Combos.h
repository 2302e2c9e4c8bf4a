#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// Kill combos and the rocket ability: the combo manager with its meter and the overall
// controller, the Bat's own controller, the hidden rocket button and the robot's rocket point.
namespace content::scenes {

inline constexpr const char* ComboManagerObject = "Managers/ComboManager";
inline constexpr const char* ComboPanelObject = "UI/Canvas/Game/Main/Combo";
inline constexpr const char* RocketLaunchObject = "UI/Canvas/Game/Controls/Character/RocketLaunch";

// The Bat's weapon-bound combos: more damage from X3, more speed from X5, enraged at X10.
void AddBatCombos(engine::GameObject& bat);
// After the player and the HUD.
void BuildCombos(engine::Scene& scene, engine::GameObject& player);

} // namespace content::scenes
