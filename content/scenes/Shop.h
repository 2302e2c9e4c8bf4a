#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The shop's share of "Game" beyond the weapons, ammunition, medicine and garage cars: the
// clothes, accessories, abilities, power-ups, bonuses, paint and pack in the registry, the
// player's default clothes and the equipping manager.
namespace content::scenes {

inline constexpr const char* StuffManagerObject = "Managers/StuffManager";
inline constexpr const char* SuperPowerDialogObject = "SuperPowerDialog";
// Item IDs of this share (choices).
inline constexpr int HomingRocketsItemID = 401;
inline constexpr int FlightItemID = 402;
inline constexpr int RopeItemID = 403;
inline constexpr int SuperKickItemID = 404;
inline constexpr int ShieldItemID = 405;
inline constexpr int SuperLandingItemID = 406;
inline constexpr int WallClimbItemID = 407;
inline constexpr int GarmentItemID = 601;
inline constexpr int BootsItemID = 602;
inline constexpr int HelmetItemID = 701;
inline constexpr int GlassesItemID = 702;
inline constexpr int LeftBraceletItemID = 703;
inline constexpr int RightBraceletItemID = 704;
inline constexpr int MaskItemID = 705;
inline constexpr int PlayerChangerItemID = 801;
inline constexpr int PowerUpItemID = 802;
inline constexpr int CooldownPowerUpItemID = 803;
inline constexpr int MoneyPackItemID = 901;
inline constexpr int Vip1ItemID = 902;
inline constexpr int Vip2ItemID = 903;
inline constexpr int PaintItemID = 951;
inline constexpr int StarterPackItemID = 961;
inline constexpr int ExchangeItemID = 990;
// The default garments, one a body slot: this ID plus the slot.
inline constexpr int DefaultClothesItemID = 1100;

void BuildShop(engine::Scene& scene, engine::GameObject& player);

} // namespace content::scenes
