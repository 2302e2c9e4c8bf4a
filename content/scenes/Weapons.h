#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

class ShopManager;

// The weapons' share of the content: the weapon templates and the ammunition stock of "Game".
namespace content::scenes {

inline constexpr const char* FistsTemplate = "Fists";
inline constexpr const char* BatTemplate = "Bat";
inline constexpr const char* GlockTemplate = "Glock";
inline constexpr const char* ShotgunTemplate = "Shotgun";
inline constexpr const char* MinigunTemplate = "Minigun";
inline constexpr const char* BlasterTemplate = "Blaster";
// The launchers, and those mounted on vehicles (endless ammunition, not sold).
inline constexpr const char* RPGTemplate = "RPG";
inline constexpr const char* LauncherTemplate = "Launcher";
inline constexpr const char* BFGTemplate = "BFG";
inline constexpr const char* TankCannonTemplate = "TankCannon";
inline constexpr const char* VehicleLauncherTemplate = "VehicleLauncher";
inline constexpr const char* MechLauncherTemplate = "MechLauncher";
// The ammunition stock under "Managers".
inline constexpr const char* AmmoManagerObject = "Managers/AmmoManager";
// The shop identifier of the 9 mm rounds; the other types follow it (202 to 208).
inline constexpr int Mm9ItemID = 201;

void RegisterWeaponTemplates(engine::World& world);
// One container a type under "Managers/AmmoManager", its item known to the shop.
void BuildAmmunition(engine::Scene& scene, ShopManager* shop);

} // namespace content::scenes
