/*
 * Keeps a table of quality rows, the selected index and a separate working copy of the selected
 * row. Individual setters write to the working copy and leave the table alone, so selecting a
 * level again restores its stored values. Each call looks up its state afresh, from the current
 * world or from a process-wide fallback when there is none, so what it reads and changes depends
 * on which world is current at that moment.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {

// Builds the rows from parallel arrays, one entry per level, so adding a level means extending
// each array along with the vector size. Fields not assigned in the loop, such as
// masterTextureLimit, keep their QualityLevel defaults.
std::vector<QualityLevel> DefaultLevels() {
    // The engine's stock table, lowest first.
    std::vector<QualityLevel> levels(6);
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    const ShadowQuality shadows[] = {ShadowQuality::Disable,  ShadowQuality::Disable,
                                     ShadowQuality::HardOnly, ShadowQuality::All,
                                     ShadowQuality::All,      ShadowQuality::All};
    const float distances[] = {15.0f, 20.0f, 20.0f, 40.0f, 70.0f, 150.0f};
    const float lodBiases[] = {0.3f, 0.4f, 0.7f, 1.0f, 1.5f, 2.0f};
    const int lights[] = {0, 0, 1, 2, 3, 4};
    const int cascades[] = {1, 1, 1, 2, 2, 4};
    const int antiAliasing[] = {0, 0, 0, 2, 2, 2};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i].name = names[i];
        levels[i].shadows = shadows[i];
        levels[i].shadowDistance = distances[i];
        levels[i].lodBias = lodBiases[i];
        levels[i].pixelLightCount = lights[i];
        levels[i].shadowCascades = cascades[i];
        levels[i].antiAliasing = antiAliasing[i];
        // Two neighbouring levels share a resolution: i / 2 gives 0, 0, 1, 1, 2, 2, which is Low,
        // Low, Medium, Medium, High, High.
        levels[i].shadowResolution = static_cast<ShadowResolution>(std::min<std::size_t>(i / 2, 3));
        levels[i].vSyncCount = i < 2 ? 0 : 1;
        levels[i].softParticles = i >= 3;
    }
    return levels;
}

// Members initialise in declaration order, so levels must stay ahead of current, which copies from
// it. Index 5 is the last stock row, "Ultra"; index and current have to name the same row.
struct QualityState {
    std::vector<QualityLevel> levels = DefaultLevels();
    int index = 5;
    QualityLevel current = levels[5];
};

// Settings made while no world is current go into the fallback, and nothing here copies them into
// a world later.
QualityState& State() {
    if (World* world = World::TryCurrent()) {
        return world->Service<QualityState>();
    }
    static QualityState fallback;
    return fallback;
}

} // namespace

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const QualityLevel& level : State().levels) {
        out.push_back(level.name);
    }
    return out;
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    return State().levels;
}

// Takes over the new table, then reselects so that index and current never refer to the old one.
// References obtained earlier from levels() see the new contents, but references to single rows no
// longer hold.
void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int defaultLevel) {
    if (levels.empty()) {
        Log::Warning("QualitySettings: an empty quality table is ignored");
        return;
    }
    QualityState& s = State();
    s.levels = std::move(levels);
    // The empty case has returned already, so the upper bound is at least 0. With three rows, a
    // default of 7 becomes 2 and -1 becomes 0.
    s.index = std::clamp(defaultLevel, 0, static_cast<int>(s.levels.size()) - 1);
    s.current = s.levels[static_cast<std::size_t>(s.index)];
}

int QualitySettings::GetQualityLevel() {
    return State().index;
}

// Selecting the level already in force still copies its row, which discards values changed through
// the setters. applyExpensiveChanges has no effect on the result.
void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    QualityState& s = State();
    if (index < 0 || index >= static_cast<int>(s.levels.size())) {
        Log::Warning("QualitySettings.SetQualityLevel: level " + std::to_string(index) +
                     " does not exist");
        return;
    }
    s.index = index;
    s.current = s.levels[static_cast<std::size_t>(index)];
}

// At the top level this does nothing at all, so individually changed settings survive; otherwise
// the switch overwrites them.
void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    QualityState& s = State();
    if (s.index + 1 < static_cast<int>(s.levels.size())) {
        SetQualityLevel(s.index + 1, applyExpensiveChanges);
    }
}

// Mirrors IncreaseLevel, stopping at row 0 without a warning.
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    QualityState& s = State();
    if (s.index > 0) {
        SetQualityLevel(s.index - 1, applyExpensiveChanges);
    }
}

// The reference is to the live working copy, so later setter calls show through it. Copy the row
// to keep a snapshot.
const QualityLevel& QualitySettings::current() {
    return State().current;
}

void QualitySettings::SetPixelLightCount(int count) {
    State().current.pixelLightCount = std::max(0, count);
}
void QualitySettings::SetShadows(ShadowQuality quality) {
    State().current.shadows = quality;
}
void QualitySettings::SetShadowResolution(ShadowResolution resolution) {
    State().current.shadowResolution = resolution;
}
// Negative distances become 0, and so does NaN, because std::max keeps its first argument when the
// comparison is false.
void QualitySettings::SetShadowDistance(float distance) {
    State().current.shadowDistance = std::max(0.0f, distance);
}
void QualitySettings::SetShadowCascades(int cascades) {
    // The engine allows one, two or four cascades.
    State().current.shadowCascades = cascades >= 4 ? 4 : (cascades >= 2 ? 2 : 1);
}
void QualitySettings::SetLodBias(float bias) {
    State().current.lodBias = std::max(0.0f, bias);
}
void QualitySettings::SetMaximumLODLevel(int level) {
    State().current.maximumLODLevel = std::max(0, level);
}
// Rounds down to 0, 2, 4 or 8 samples: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
void QualitySettings::SetAntiAliasing(int samples) {
    State().current.antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
// Values outside 0 to 4 are pulled to the nearest end, so 7 is stored as 4.
void QualitySettings::SetVSyncCount(int count) {
    State().current.vSyncCount = std::clamp(count, 0, 4);
}
void QualitySettings::SetMasterTextureLimit(int limit) {
    State().current.masterTextureLimit = std::max(0, limit);
}
void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering filtering) {
    State().current.anisotropicFiltering = filtering;
}
void QualitySettings::SetSoftParticles(bool soft) {
    State().current.softParticles = soft;
}
void QualitySettings::SetRealtimeReflectionProbes(bool on) {
    State().current.realtimeReflectionProbes = on;
}

} // namespace engine
