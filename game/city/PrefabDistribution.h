#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"

#include <string>
#include <utility>
#include <vector>

// A weighted table of templates: each entry's share of the picks. Normalised, the weights are
// percentages with two decimals. The order matters to the pick and to merged tables.
class PrefabDistribution {
public:
    struct Chance {
        engine::Ptr<engine::GameObject> Prefab;
        float Percent = 0.0f;
    };

    PrefabDistribution() = default;

    // Scales the weights to percentages (two decimals, halves to even), keeping order and
    // zero entries. A table whose weights sum to 0 has no shares: it is logged and left as it
    // is, and nothing is ever picked from it.
    PrefabDistribution& Normalize();
    // The tables summed entry by entry (one entry per template, in order of first
    // occurrence), normalised: the mean of normalised tables.
    [[nodiscard]] static PrefabDistribution
    AverageDistribution(const std::vector<const PrefabDistribution*>& distributions);
    // The tables mixed by inverse distance, in the given order; shares that fall below 0.1
    // become 0.
    [[nodiscard]] static PrefabDistribution AverageDistanceDistribution(
        const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance);
    // A template drawn by weight; null for an empty table (an error) or one with no positive
    // weight.
    [[nodiscard]] engine::GameObject* GetRandomPrefab() const;
    // One line "percent% - name" per entry.
    [[nodiscard]] std::string GetStatusForLog() const;

    std::vector<Chance> Chances;
};
