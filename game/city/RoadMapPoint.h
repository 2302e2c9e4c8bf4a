#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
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
    // Route finding's results, written at run time and never stored. The next points are
    // indices into the same map (-1 for none), so a copied map keeps pointing into itself.
    float DijkstraDistQwest = 0.0f;
    float DijkstraDistUser = 0.0f;
    int NextPointToQwest = -1;
    int NextPointToUserpoint = -1;

    // Equal stored data, exactly: position, links, lanes and limit (not the route fields).
    [[nodiscard]] bool SameStoredData(const RoadMapPoint& other) const {
        if (Point.x != other.Point.x || Point.y != other.Point.y || Point.z != other.Point.z ||
            LineCount != other.LineCount || SpeedLimit != other.SpeedLimit ||
            links.size() != other.links.size()) {
            return false;
        }
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i].index != other.links[i].index ||
                links[i].SpacerLineWidth != other.links[i].SpacerLineWidth) {
                return false;
            }
        }
        return true;
    }
};
