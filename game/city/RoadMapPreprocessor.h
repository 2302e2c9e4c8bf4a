#pragma once

#include "engine/core/Component.h"
#include "game/city/Node.h"
#include "game/city/RoadMap.h"
#include "game/city/RoadPoint.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Turns authored nodes into road-map points: one point per linked node, segments longer than
// TrafficManager::NodesMaxDistance divided evenly, links as indices into the result.
class RoadMapPreprocessor : public engine::Component {
public:
    using Node = Game::Traffic::Node;

    RoadMapPreprocessor() = default;
    // A copy keeps the target maps; the working sets are scratch of one conversion.
    RoadMapPreprocessor(const RoadMapPreprocessor& other)
        : Component(other), serializedMap(other.serializedMap), m_RoadMapCars(other.m_RoadMapCars),
          m_RoadMapPedestrians(other.m_RoadMapPedestrians) {}
    RoadMapPreprocessor& operator=(const RoadMapPreprocessor&) = delete;

    // Drops empty links and links to the node itself, and gives every one-way link its way
    // back (with the same spacer).
    static void CureNodes(const std::vector<Node*>& nodes);
    // The map points of the nodes, in depth-first order from each node in turn; empty
    // without nodes. A link to a node that has no links of its own (an uncured one-way
    // link) has no point to lead to and is dropped with a warning: cure the nodes first.
    [[nodiscard]] std::vector<RoadMapPoint> PrebuildRoadPoints(const std::vector<Node*>* nodes);

    // Working sets of the last conversion.
    std::vector<std::unique_ptr<RoadPoint>> points;
    std::unordered_set<const Node*> usedNodes;
    std::unordered_set<const RoadPoint*> usedRPs;
    std::unordered_map<const Node*, RoadPoint*> nodeToPoints;
    // The maps the conversion writes.
    std::shared_ptr<RoadMap> serializedMap;
    std::shared_ptr<RoadMap> m_RoadMapCars;
    std::shared_ptr<RoadMap> m_RoadMapPedestrians;

private:
    RoadPoint* NewPoint();
    void NodeBypass(Node* start);
    void RoadPointDistanceBypass(RoadPoint* point);
};
