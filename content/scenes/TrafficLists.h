#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

class TrafficManager;

// What the traffic population spawns: the civilian and police vehicle lists (data assets by
// path), the visible drivers of the traffic cars and the district markers that mix the
// pedestrians, and the traffic population's settings.
namespace content::scenes {

inline constexpr const char* CitizenCarsPath = "Data/Traffic/CitizenCars";
inline constexpr const char* CitizenSpawnVehiclesPath = "Data/Traffic/CitizenSpawnVehicles";
// "Data/Traffic/Cops1" ... "Cops5", one per wanted star.
inline constexpr const char* CopsListPathPrefix = "Data/Traffic/Cops";
inline constexpr int CopsListCount = 5;
inline constexpr const char* CiviliansWeightPoints = "Traffic/CiviliansWeightPoints";

// The list factories; the templates they name are registered first.
void RegisterTrafficLists();
// The VehicleDriversWeight on "Managers": civilians by default, officers in police cars.
void BuildVehicleDriversWeight(engine::GameObject& managers);
// The traffic's templates, lists, layers and caps (after BuildVehicleDriversWeight).
void BuildTrafficPopulation(TrafficManager& traffic);
// One CivilianWeightObject a quarter of the city, the north-east one a gang quarter.
void BuildDistrictMarkers(engine::Scene& scene);

} // namespace content::scenes
