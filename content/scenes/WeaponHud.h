#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class WeaponController;

// The weapons' share of the game screen: the HUD's weapon icon (which opens the weapon-choice
// panel) and ammunition text, the choice panel's six slot buttons, and the shot effects of
// the weapon manager.
namespace content::scenes {

inline constexpr const char* WeaponAmmoText = "UI/Canvas/Game/Main/Weapon/AmmoText";
inline constexpr const char* WeaponIcon = "UI/Canvas/Game/Main/Weapon/Icon";
inline constexpr const char* WeaponPanel = "UI/Canvas/Game/WeaponPanel";
inline constexpr int WeaponPanelSlots = 6;

// After the controls HUD and before the player's body, whose holder links the texts at its
// set-up; makes the HUD's UIGame when there is none yet.
void BuildWeaponHud(engine::Scene& scene);
// The holder shows its weapon and ammunition on the HUD.
void LinkWeaponHud(WeaponController& holder);
// The flash light, the three muzzle bursts, the default weapon and the choice panel.
void BuildWeaponManager(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes
