#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The pick-ups of "Game": a template of every kind (a trigger sphere on "Ignore Raycast" and a
// spinning model child), the pick-up manager's templates and clips, and the three collectible
// sets at their respawn spots under one container, with a weapon at one more spot.
namespace content::scenes {

inline constexpr const char* MoneyPickupTemplate = "Pickup/Money";
inline constexpr const char* EnergyPickupTemplate = "Pickup/Energy";
// The health packs are "Pickup/Health/" plus the size; ammunition "Pickup/Bullets/" plus the
// type; collectibles "Pickup/Collection/" plus the set.
inline constexpr const char* HealthPickupTemplates = "Pickup/Health/";
inline constexpr const char* BulletsPickupTemplates = "Pickup/Bullets/";
inline constexpr const char* CollectionPickupTemplates = "Pickup/Collection/";
inline constexpr const char* WeaponPickupTemplate = "Pickup/Weapon/Shotgun";
inline constexpr const char* QuestPickupTemplate = "Pickup/Quest/Case";
inline constexpr const char* CollectibleSpots = "CollectibleSpots";
// Ten elements a set.
inline constexpr int CollectionSetSize = 10;

void RegisterPickUpTemplates(engine::World& world);
// After the managers (the pick-up manager on them) and before the city's stash, which files
// the spots by sector.
void BuildPickUps(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes
