/*
 * Scales, merges and draws from weighted tables of templates. Both merging methods end in
 * Normalize, and the distance mix first turns each table into a weighted copy and then hands the
 * copies to AverageDistribution. A draw measures itself against the actual sum of the weights, so
 * a table need not be normalised, or add up to exactly 100, to be picked from.
 */
#include "game/city/PrefabDistribution.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cmath>
#include <cstdio>

namespace {

float Sum(const std::vector<PrefabDistribution::Chance>& chances) {
    float sum = 0.0f;
    for (const PrefabDistribution::Chance& chance : chances) {
        sum += chance.Percent;
    }
    return sum;
}

// Two decimals, halves to the even neighbour.
float RoundToHundredths(float value) {
    // Worked in double: 33.3333 becomes 3333.33, then 3333, then 33.33.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

} // namespace

PrefabDistribution& PrefabDistribution::Normalize() {
    const float sum = Sum(Chances);
    // An empty table ends here too, since its sum is 0. An infinite or NaN sum would otherwise
    // spoil each weight it scales.
    if (sum == 0.0f || !std::isfinite(sum)) {
        engine::Log::Error("Cannot normalise a distribution whose weights sum to " +
                           std::to_string(sum));
        return *this;
    }
    for (Chance& chance : Chances) {
        // Rounding is per entry, so the total can miss 100: three weights of 1 become 33.33 each,
        // 99.99 together.
        chance.Percent = RoundToHundredths(100.0f / sum * chance.Percent);
    }
    return *this;
}

PrefabDistribution PrefabDistribution::AverageDistribution(
    const std::vector<const PrefabDistribution*>& distributions) {
    PrefabDistribution result;
    for (const PrefabDistribution* distribution : distributions) {
        if (distribution == nullptr) {
            continue;
        }
        for (const Chance& chance : distribution->Chances) {
            Chance* same = nullptr;
            for (Chance& existing : result.Chances) {
                // Templates match by identity, not by name, and entries with a null template merge
                // with each other in the same way.
                if (existing.Prefab.get() == chance.Prefab.get()) {
                    same = &existing;
                    break;
                }
            }
            if (same != nullptr) {
                same->Percent += chance.Percent;
            } else {
                result.Chances.push_back(chance);
            }
        }
    }
    result.Normalize();
    return result;
}

PrefabDistribution PrefabDistribution::AverageDistanceDistribution(
    const std::vector<std::pair<const PrefabDistribution*, float>>& distributionToDistance) {
    float inverseSum = 0.0f;
    for (const auto& [distribution, distance] : distributionToDistance) {
        // A null table's distance counts here as well; its missing share is made up when the
        // result is normalised.
        inverseSum += 1.0f / distance;
    }
    std::vector<PrefabDistribution> weighted;
    weighted.reserve(distributionToDistance.size());
    for (const auto& [distribution, distance] : distributionToDistance) {
        PrefabDistribution copy;
        if (distribution != nullptr) {
            copy.Chances = distribution->Chances;
        }
        copy.Normalize();
        for (Chance& chance : copy.Chances) {
            // Tables at distances 10 and 30 give an inverse sum of 0.1333, so a 100% entry gets
            // 0.1 * 100 / 0.1333 = 75 from the near one and 25 from the far one.
            const float share = (1.0f / distance) * (chance.Percent / inverseSum);
            // A tiny share is zeroed rather than erased, so the entry keeps its place in the
            // merged order.
            chance.Percent = share < 0.1f ? 0.0f : share;
        }
        weighted.push_back(std::move(copy));
    }
    std::vector<const PrefabDistribution*> tables;
    tables.reserve(weighted.size());
    for (const PrefabDistribution& table : weighted) {
        tables.push_back(&table);
    }
    PrefabDistribution result = AverageDistribution(tables);
    result.Normalize();
    return result;
}

engine::GameObject* PrefabDistribution::GetRandomPrefab() const {
    if (Chances.empty()) {
        engine::Log::Error("Cannot pick from an empty distribution");
        return nullptr;
    }
    const float total = Sum(Chances);
    const float r = engine::Random::Range(0.0f, total);
    float accumulated = 0.0f;
    for (const Chance& chance : Chances) {
        // The strict comparison passes over zero entries: with weights 20, 0 and 80, a draw of 20
        // fails on the first two and lands on the third.
        if (r < accumulated + chance.Percent) {
            return chance.Prefab.get();
        }
        accumulated += chance.Percent;
    }
    // A draw of exactly the total: the last entry that has a share, never one at 0.
    for (auto it = Chances.rbegin(); it != Chances.rend(); ++it) {
        if (it->Percent > 0.0f) {
            return it->Prefab.get();
        }
    }
    return nullptr;
}

std::string PrefabDistribution::GetStatusForLog() const {
    std::string status;
    for (const Chance& chance : Chances) {
        char percent[32];
        std::snprintf(percent, sizeof percent, "%g", static_cast<double>(chance.Percent));
        status += std::string(percent) + "% - " +
                  (chance.Prefab ? chance.Prefab->name() : std::string("null")) + "\n";
    }
    return status;
}
