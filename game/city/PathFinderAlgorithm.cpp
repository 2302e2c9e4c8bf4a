/*
 * Puts a one-entry cache in front of a subclass's route search: a new pair of ends runs Algorithm
 * and, only if that succeeds, ReconstructPath, which fills Path.
 */
#include "game/city/PathFinderAlgorithm.h"

#include "engine/core/Log.h"

namespace Game::GPS {

void PathFinderAlgorithm::Init(std::vector<RoadMapPoint*> graph, bool /*qwest*/) {
    AllNodes = std::move(graph);
    Path.emplace();
    oldStart = nullptr;
    oldGoal = nullptr;
    asked = false;
}

const std::vector<RoadMapPoint*>* PathFinderAlgorithm::GetPath(RoadMapPoint* start,
                                                               RoadMapPoint* goal) {
    if (start == nullptr || goal == nullptr) {
        engine::Log::Error("null Node");
        return nullptr;
    }
    if (asked && start == oldStart && goal == oldGoal) {
        return Path ? &*Path : nullptr;
    }
    asked = true;
    oldStart = start;
    oldGoal = goal;
    if (!Algorithm(start, goal)) {
        Path.reset();
        return nullptr;
    }
    ReconstructPath(start, goal);
    // The pointer aims into Path itself, so the next new request or Init changes what the caller
    // holds.
    return Path ? &*Path : nullptr;
}

} // namespace Game::GPS
