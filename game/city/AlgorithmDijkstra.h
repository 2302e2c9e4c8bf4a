#pragma once

#include "game/city/PathFinderAlgorithm.h"

#include <unordered_map>

namespace Game::GPS {

// Dijkstra's search rooted at the goal: every point gets its distance to the goal and the next
// point toward it, kept in the points' fields of this route (quest or user mark). While the
// goal point stays the same the labels stay valid, so a new start costs only the walk.
class AlgorithmDijkstra : public PathFinderAlgorithm {
public:
    static constexpr float MinDifference = 0.0001f;
    static constexpr int MaxCycleDurability = 1000;

    // A heap entry: a point and the distance it was reached at.
    struct Label {
        float Distance = 0.0f;
        RoadMapPoint* Node = nullptr;

        // By distance, NaN lowest; throws std::invalid_argument "Object is not a Label" for
        // none.
        [[nodiscard]] int CompareTo(const Label* other) const;
        // Only to itself.
        [[nodiscard]] bool Equals(const Label* other) const { return other == this; }
    };

    [[nodiscard]] bool PathIsInverted() const override { return false; }
    void Init(std::vector<RoadMapPoint*> graph, bool isQwest) override;
    bool Algorithm(RoadMapPoint* start, RoadMapPoint* goal) override;
    void ReconstructPath(RoadMapPoint* start, RoadMapPoint* goal) override;

    // The point whose labels the fields now hold; null before the first search.
    [[nodiscard]] const RoadMapPoint* CurrentGoal() const { return currentGoal; }
    // Searches run so far (a goal already labelled runs none).
    [[nodiscard]] int Searches() const { return searches; }

private:
    void RecalculateLabels(RoadMapPoint* goal);
    [[nodiscard]] float& Dist(RoadMapPoint& point) const;
    [[nodiscard]] int& Next(RoadMapPoint& point) const;

    RoadMapPoint* currentGoal = nullptr;
    bool qwest = false;
    int searches = 0;
    std::unordered_map<const RoadMapPoint*, int> indexOf;
};

} // namespace Game::GPS
