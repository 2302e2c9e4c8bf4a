#pragma once

#include "engine/math/Vector3.h"

#include <limits>
#include <vector>

struct RoadPoint;

// A link of the conversion's working graph, to the target point itself.
struct RoadLink {
    RoadPoint* Link = nullptr;
    float SpacerLineWidth = 0.0f;
};

// A point of the road-map conversion's working graph, before links become indices.
struct RoadPoint {
    engine::Vector3 Point;
    std::vector<RoadLink> RoadLinks;
    int LineCount = 1;
    float SpeedLimit = std::numeric_limits<float>::max();

    // The spacer of the first link to toNode, else 0.
    [[nodiscard]] float GetSpaceLineWidthToNode(const RoadPoint* toNode) const {
        for (const RoadLink& link : RoadLinks) {
            if (link.Link == toNode) {
                return link.SpacerLineWidth;
            }
        }
        return 0.0f;
    }
};
