#pragma once

#include "content/scenes/Items.h"

namespace engine {
class Scene;
}

// The player's garage in "Game": the two garage cars in the item registry, the garage's
// respawn spot (the city car by default), its sensor volume and the GarageManager.
namespace content::scenes {

inline constexpr const char* GarageObject = "Garage";
inline constexpr const char* GarageSpotObject = "GarageSpot";
inline constexpr const char* GarageSensorObject = "GarageSensor";
inline constexpr int CityCarItemID = 1001;
inline constexpr int SportsCarItemID = 1002;

void BuildGarage(engine::Scene& scene);

} // namespace content::scenes
