/*
 * Finds shortest routes by searching outward from the goal, so one search serves many starts.
 * RecalculateLabels writes into each point its distance to the goal and the index of the next
 * point on the way; Algorithm checks that the start was reached, and ReconstructPath follows the
 * indices. The labels live in the points, in separate fields for the two isQwest modes, so
 * ReconstructPath needs a search for the same goal and mode before it.
 */
#include "game/city/AlgorithmDijkstra.h"

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "game/city/BinaryMinHeap.h"
#include "game/city/RoadMapPoint.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace Game::GPS {

int AlgorithmDijkstra::Label::CompareTo(const Label* other) const {
    if (other == nullptr) {
        throw std::invalid_argument("Object is not a Label");
    }
    const bool thisNaN = std::isnan(Distance);
    const bool otherNaN = std::isnan(other->Distance);
    if (thisNaN || otherNaN) {
        // NaN sorts below the numbers and equal to another NaN, which keeps the order consistent
        // for the heap.
        return thisNaN == otherNaN ? 0 : (thisNaN ? -1 : 1);
    }
    return Distance < other->Distance ? -1 : (other->Distance < Distance ? 1 : 0);
}

void AlgorithmDijkstra::Init(std::vector<RoadMapPoint*> graph, bool isQwest) {
    PathFinderAlgorithm::Init(std::move(graph), isQwest);
    qwest = isQwest;
    // Forces a new search, as the old labels belong to the previous graph.
    currentGoal = nullptr;
    indexOf.clear();
    for (std::size_t i = 0; i < AllNodes.size(); ++i) {
        indexOf[AllNodes[i]] = static_cast<int>(i);
    }
}

float& AlgorithmDijkstra::Dist(RoadMapPoint& point) const {
    return qwest ? point.DijkstraDistQwest : point.DijkstraDistUser;
}

int& AlgorithmDijkstra::Next(RoadMapPoint& point) const {
    return qwest ? point.NextPointToQwest : point.NextPointToUserpoint;
}

bool AlgorithmDijkstra::Algorithm(RoadMapPoint* start, RoadMapPoint* goal) {
    RecalculateLabels(goal);
    return start != nullptr && !std::isinf(Dist(*start));
}

void AlgorithmDijkstra::RecalculateLabels(RoadMapPoint* goal) {
    if (goal == nullptr) {
        engine::Log::Error("null goal");
        return;
    }
    if (goal == currentGoal) {
        return;
    }
    currentGoal = goal;
    ++searches;
    BinaryMinHeap<Label> heap;
    for (RoadMapPoint* point : AllNodes) {
        Dist(*point) = std::numeric_limits<float>::infinity();
        Next(*point) = -1;
    }
    Dist(*goal) = 0.0f;
    heap.AddItem(Label{0.0f, goal});
    while (!heap.IsEmpty()) {
        const Label label = heap.ExtractRootItem();
        RoadMapPoint& u = *label.Node;
        // A point is queued again whenever its distance drops, and the old entry stays in the
        // heap. If it was queued at 12 and then at 9, the 12 is passed over when it comes out with
        // others still waiting.
        if (!heap.IsEmpty() && label.Distance > Dist(u)) {
            continue;
        }
        // A goal outside the graph has no index for its neighbours to point to, so nothing spreads
        // from it.
        const auto found = indexOf.find(&u);
        if (found == indexOf.end()) {
            continue;
        }
        for (const RoadMapLink& link : u.links) {
            if (link.index < 0 || link.index >= static_cast<int>(AllNodes.size())) {
                continue;
            }
            RoadMapPoint& v = *AllNodes[static_cast<std::size_t>(link.index)];
            float d = label.Distance + engine::Vector3::Distance(u.Point, v.Point);
            // Two points at one place must not become each other's next point.
            if (d == Dist(u)) {
                d += MinDifference;
            }
            if (d < Dist(v)) {
                // Travel runs toward the goal, so the next point after v is u: a neighbour 5 away
                // from the goal gets distance 5 and the goal's index.
                Dist(v) = d;
                Next(v) = found->second;
                heap.AddItem(Label{d, &v});
            }
        }
    }
}

void AlgorithmDijkstra::ReconstructPath(RoadMapPoint* start, RoadMapPoint* goal) {
    if (!Path) {
        Path.emplace();
    }
    Path->clear();
    if (start == goal) {
        Path->push_back(goal);
        return;
    }
    RoadMapPoint* current = start;
    while (current != goal) {
        const int next = current != nullptr ? Next(*current) : -1;
        // A broken chain or too long a walk drops the whole path, so no partial route is left in
        // Path.
        if (static_cast<int>(Path->size()) == MaxCycleDurability || next < 0 ||
            next >= static_cast<int>(AllNodes.size())) {
            Path.reset();
            engine::Log::Error("Endless cycle!");
            return;
        }
        Path->push_back(current);
        current = AllNodes[static_cast<std::size_t>(next)];
    }
    Path->push_back(goal);
}

} // namespace Game::GPS
