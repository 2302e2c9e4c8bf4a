#pragma once

#include <cstddef>

namespace engine {
class Scene;
class World;
} // namespace engine

class GameItemAmmo;
class WeaponController;

namespace engine {
class GameObject;
}

// The weapons' share of the content: the weapon templates and the ammunition stock of "Game".
namespace content::scenes {

inline constexpr const char* FistsTemplate = "Fists";
// The bullet guns' pooled trace.
inline constexpr const char* BulletTraceTemplate = "BulletTrace";
inline constexpr const char* BatTemplate = "Bat";
inline constexpr const char* KnifeTemplate = "Knife";
inline constexpr const char* GlockTemplate = "Glock";
inline constexpr const char* ShotgunTemplate = "Shotgun";
inline constexpr const char* MinigunTemplate = "Minigun";
inline constexpr const char* BlasterTemplate = "Blaster";
// The eye laser, for the test range only.
inline constexpr const char* FireEyesTemplate = "FireEyes";
// The launchers, and those mounted on vehicles (endless ammunition, not sold).
inline constexpr const char* RPGTemplate = "RPG";
inline constexpr const char* LauncherTemplate = "Launcher";
inline constexpr const char* BFGTemplate = "BFG";
inline constexpr const char* TankCannonTemplate = "TankCannon";
inline constexpr const char* VehicleLauncherTemplate = "VehicleLauncher";
inline constexpr const char* MechLauncherTemplate = "MechLauncher";
inline constexpr const char* VehicleMinigunTemplate = "VehicleMinigun";
inline constexpr const char* MechLaserTemplate = "MechLaser";
// The ammunition stock under "Managers".
inline constexpr const char* AmmoManagerObject = "Managers/AmmoManager";
// The shop identifier of the 9 mm rounds; the other types follow it (202 to 208).
inline constexpr int Mm9ItemID = 201;

// The shop identifiers of the weapon items, and of the item that unlocks the last slot.
inline constexpr int BatItemID = 101;
inline constexpr int GlockItemID = 111;
inline constexpr int ShotgunItemID = 123;
inline constexpr int MinigunItemID = 132;
inline constexpr int RPGItemID = 133;
inline constexpr int LauncherItemID = 134;
inline constexpr int BlasterItemID = 141;
inline constexpr int BFGItemID = 144;
inline constexpr int WeaponSlotItemID = 301;
inline constexpr std::size_t LockedWeaponSlot = 5;

void RegisterWeaponTemplates(engine::World& world);
// The player's six typed slots (fists on the chest, the others in the right hand) and the
// holder's audio source; the body's bones must be built.
void PlayerWeaponSet(engine::GameObject& root, WeaponController& holder);
// The weapon items and the slot item in the registry; the holder's last slot is locked by the
// slot item.
void BuildWeaponItems(engine::Scene& scene, WeaponController* holder);
// The ammunition items in the registry and one container a type under
// "Managers/AmmoManager", the medicine kit's among them.
void BuildAmmunition(engine::Scene& scene, GameItemAmmo* medicine);

} // namespace content::scenes
