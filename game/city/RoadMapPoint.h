#pragma once

#include "engine/math/Vector3.h"

#include <limits>
#include <vector>

// An edge to a neighbouring point of the same map, by its index in the map.
struct RoadMapLink {
    int index = 0;
    // Extra distance between the centre line and the first lane (a median); 0 for none.
    float SpacerLineWidth = 0.0f;
};

// A point of a road map on the centre line of a road or a sidewalk, with its links and its
// number of lanes on each side.
struct RoadMapPoint {
    engine::Vector3 Point;
    std::vector<RoadMapLink> links;
    int LineCount = 1;
    // km/h; the largest float means no limit.
    float SpeedLimit = std::numeric_limits<float>::max();
    // Route finding's results, written at run time.
    float DijkstraDistQwest = 0.0f;
    float DijkstraDistUser = 0.0f;
    RoadMapPoint* NextPointToQwest = nullptr;
    RoadMapPoint* NextPointToUserpoint = nullptr;
};
