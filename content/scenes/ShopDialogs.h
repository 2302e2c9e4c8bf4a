#pragma once

class ShopManager;

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The slot dialogs the shop opens over itself under "DialogPlaceholder": the weapon dialog
// (one button per weapon slot), the super-power dialog (nine slots: three active, five
// passive, one unique), the skin overview and the gem offers with the free one.
namespace content::scenes {

inline constexpr const char* WeaponDialogObject = "WeaponDialog";
inline constexpr const char* SkinDialogObject = "SkinDialog";
inline constexpr const char* BuyGemsDialogObject = "BuyGemsDialog";
inline constexpr int WeaponDialogSlots = 6;

void BuildShopDialogs(engine::Scene& scene, engine::GameObject* shop, ShopManager& manager);

} // namespace content::scenes
