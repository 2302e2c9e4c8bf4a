#pragma once

#include <memory>
#include <string_view>

class RoadMap;

// The city's two road maps as data assets, converted at first load from the authored node
// lists (cured, long segments split).
namespace content::scenes {

inline constexpr const char* RoadMapCarsPath = "Data/RoadMapCars";
inline constexpr const char* RoadMapPedestrianPath = "Data/RoadMapPedestrian";
inline constexpr const char* CarNodesPath = "Data/RoadNodes/Cars";
inline constexpr const char* PedestrianNodesPath = "Data/RoadNodes/Pedestrians";

void RegisterRoadMaps();
// The road map of a node list text asset; empty, with an error logged, when the list is
// missing or malformed.
[[nodiscard]] std::shared_ptr<RoadMap> ConvertRoadNodes(std::string_view nodesPath);

} // namespace content::scenes
