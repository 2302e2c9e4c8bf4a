#pragma once

#include <optional>
#include <vector>

struct RoadMapPoint;

namespace Game::GPS {

// A route finder over one road map with a cache of the last request: the same pair of points
// gets the stored path back (or the stored failure) without a new search.
class PathFinderAlgorithm {
public:
    virtual ~PathFinderAlgorithm() = default;

    // Whether Path runs from the goal to the start.
    [[nodiscard]] virtual bool PathIsInverted() const = 0;
    // The map's points in map order; a link's index indexes them.
    virtual void Init(std::vector<RoadMapPoint*> graph, bool qwest);
    // Runs the search; true when a route exists.
    virtual bool Algorithm(RoadMapPoint* start, RoadMapPoint* goal) = 0;
    // Fills Path (or leaves none).
    virtual void ReconstructPath(RoadMapPoint* start, RoadMapPoint* goal) = 0;

    // The points from start to goal, or null for no route. A missing end logs "null Node".
    const std::vector<RoadMapPoint*>* GetPath(RoadMapPoint* start, RoadMapPoint* goal);

    std::vector<RoadMapPoint*> AllNodes;
    // None after a failed search.
    std::optional<std::vector<RoadMapPoint*>> Path;

protected:
    RoadMapPoint* oldStart = nullptr;
    RoadMapPoint* oldGoal = nullptr;
    bool asked = false;
};

} // namespace Game::GPS
