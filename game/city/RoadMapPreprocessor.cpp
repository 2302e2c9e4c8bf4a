/*
 * Converts linked nodes into a flat list of map points by way of a working graph of RoadPoints
 * joined by pointers. PrebuildRoadPoints drives the passes in a fixed order: NodeBypass builds the
 * graph, RoadPointDistanceBypass splits its long links, and only then are pointers exchanged for
 * indices, since splitting still adds points. The passes share the working sets, which are cleared
 * at the start of a conversion. CureNodes stands apart: it edits the nodes themselves, and the
 * caller has to run it beforehand.
 */
#include "game/city/RoadMapPreprocessor.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/city/TrafficManager.h"

#include <cmath>
#include <limits>
#include <utility>

using Game::Traffic::NodeHelper;
using Game::Traffic::NodeLink;

void RoadMapPreprocessor::CureNodes(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (node == nullptr) {
            continue;
        }
        // Empty links must go first, as the loop below follows each remaining link without a null
        // check.
        std::erase_if(node->NodeLinks,
                      [node](const NodeLink& link) { return !link.Link || link.Link == node; });
        // Copied: adding a back link may touch this node's list when a node links to itself
        // through another.
        const std::vector<NodeLink> links = node->NodeLinks;
        for (const NodeLink& link : links) {
            Node* target = link.Link.get();
            // If A links to B with a spacer of 2, B gains a link to A with 2. When B's turn comes,
            // A already links to it and nothing is added, and an existing way back keeps its own
            // spacer.
            if (NodeHelper::FindLink(target->NodeLinks, node) == nullptr) {
                target->NodeLinks.push_back({node, link.SpacerLineWidth});
            }
        }
    }
}

RoadPoint* RoadMapPreprocessor::NewPoint() {
    // Each point is allocated on its own, so the raw pointers in links and in nodeToPoints stay
    // good while the vector grows.
    points.push_back(std::make_unique<RoadPoint>());
    return points.back().get();
}

void RoadMapPreprocessor::NodeBypass(Node* start) {
    const auto needsPoint = [this](const Node* node) {
        return node != nullptr && !usedNodes.contains(node) && !node->NodeLinks.empty();
    };
    if (!needsPoint(start)) {
        return;
    }
    // Depth first without recursion, so a long street cannot exhaust the stack: a node's
    // point is made when it is reached, its links once all its targets have points.
    struct Frame {
        Node* node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    const auto enter = [&](Node* node) {
        // Marked before its links are followed, which is what ends the walk on a ring of streets.
        usedNodes.insert(node);
        RoadPoint* point = NewPoint();
        point->Point = node->transform()->position();
        point->LineCount = node->LineCount;
        // An infinite limit becomes the largest float, the map's own value for no limit.
        point->SpeedLimit =
            std::isinf(node->SpeedLimit) ? std::numeric_limits<float>::max() : node->SpeedLimit;
        nodeToPoints[node] = point;
        stack.push_back({node, 0});
    };
    enter(start);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.node->NodeLinks.size()) {
            // The position advances before enter is called, because a push may move the stack's
            // storage and leave `frame` dangling; nothing reads it afterwards.
            Node* target = frame.node->NodeLinks[frame.next++].Link.get();
            if (needsPoint(target)) {
                enter(target);
            }
            continue;
        }
        // Taken out of the frame before the pop destroys it.
        Node* node = frame.node;
        stack.pop_back();
        RoadPoint* point = nodeToPoints.at(node);
        for (const NodeLink& link : node->NodeLinks) {
            const auto found = nodeToPoints.find(link.Link.get());
            if (found == nodeToPoints.end()) {
                engine::Log::Warning("Link from node '" + node->name() +
                                     "' to a node without links dropped");
                continue;
            }
            point->RoadLinks.push_back(
                {found->second, node->GetSpaceLineWidthToNode(link.Link.get())});
        }
    }
}

void RoadMapPreprocessor::RoadPointDistanceBypass(RoadPoint* point) {
    if (usedRPs.contains(point)) {
        return;
    }
    // A segment is split from whichever end comes first. The other end then finds this point
    // marked and leaves the shared segment alone.
    usedRPs.insert(point);
    const float maxDistance = TrafficManager::NodesMaxDistance;
    // By index: new points add no links here, but the entries are rewritten.
    for (std::size_t i = 0; i < point->RoadLinks.size(); ++i) {
        RoadPoint* target = point->RoadLinks[i].Link;
        if (usedRPs.contains(target)) {
            continue;
        }
        const engine::Vector3 delta = target->Point - point->Point;
        const float length = delta.magnitude();
        // Written as a negation so that a NaN length is skipped too.
        if (!(length > maxDistance)) {
            continue;
        }
        // With a limit of 100, a length of 250 gives 2 middle points and three steps of 83.3. An
        // exact 200 also gives 2, with steps of 66.7.
        const int count = static_cast<int>(length / maxDistance);
        const float step = length / static_cast<float>(count + 1);
        const engine::Vector3 direction = delta / length;
        // Both directions get the mean of their two spacers; a missing way back counts as 0.
        const float spacer =
            (point->RoadLinks[i].SpacerLineWidth + target->GetSpaceLineWidthToNode(point)) * 0.5f;
        RoadPoint* previous = point;
        for (int k = 1; k <= count; ++k) {
            RoadPoint* middle = NewPoint();
            middle->Point = point->Point + direction * (step * static_cast<float>(k));
            middle->LineCount = point->LineCount;
            middle->RoadLinks.push_back({previous, spacer});
            if (previous == point) {
                // The first middle point takes over the old link's slot, so the list keeps its
                // length and order while it is being walked.
                point->RoadLinks[i] = {middle, spacer};
            } else {
                previous->RoadLinks.push_back({middle, spacer});
            }
            previous = middle;
        }
        previous->RoadLinks.push_back({target, spacer});
        // The target's way back must now lead to the last middle point, or the long segment would
        // survive in that direction.
        for (RoadLink& back : target->RoadLinks) {
            if (back.Link == point) {
                back = {previous, spacer};
                break;
            }
        }
    }
}

std::vector<RoadMapPoint> RoadMapPreprocessor::PrebuildRoadPoints(const std::vector<Node*>* nodes) {
    points.clear();
    usedNodes.clear();
    usedRPs.clear();
    nodeToPoints.clear();
    if (nodes == nullptr) {
        return {};
    }
    for (Node* node : *nodes) {
        NodeBypass(node);
    }
    // Fixed before splitting starts: the middle points are appended behind this mark and are
    // already close enough together.
    const std::size_t authored = points.size();
    for (std::size_t i = 0; i < authored; ++i) {
        RoadPointDistanceBypass(points[i].get());
    }
    std::unordered_map<const RoadPoint*, int> indices;
    // A point's position here is its index in the result, so the loop below must keep the same
    // order.
    for (std::size_t i = 0; i < points.size(); ++i) {
        indices[points[i].get()] = static_cast<int>(i);
    }
    std::vector<RoadMapPoint> result;
    result.reserve(points.size());
    for (const auto& point : points) {
        RoadMapPoint converted{point->Point, {}, point->LineCount, point->SpeedLimit};
        for (const RoadLink& link : point->RoadLinks) {
            converted.links.push_back({indices.at(link.Link), link.SpacerLineWidth});
        }
        result.push_back(std::move(converted));
    }
    return result;
}
