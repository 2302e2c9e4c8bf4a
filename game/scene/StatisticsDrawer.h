#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/ui/StatisticsManager.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// One statistics panel. When shown it lists the five highest non-zero counters of its kind
// (weapon kills of people or of cars, kills by the victim's faction), or draws the pie of
// transformer uses; when hidden it takes its rows or slices away. It reads the weapon,
// faction and transformer kinds, so it sits above the bodies.
class StatisticsDrawer : public engine::Component {
public:
    static constexpr int ListedCount = 5;

    void OnEnable() override;
    void OnDisable() override;

    // Ascending by counter; a neighbour moves only past a strictly smaller one, so equal
    // counts keep the declaration order.
    static void SortByCounter(std::vector<std::string>& names, const std::string& kind);
    // Per kind, 100 - (total - count) / total * 100 rounded half to even; all 0 for no use.
    [[nodiscard]] static std::vector<int> Shares(const std::vector<int>& counts);

    StatisticsManager::StatisticsType StatisticsType = StatisticsManager::StatisticsType::None;
    engine::Ptr<engine::GameObject> StatisticsElementPrefab;
    std::vector<std::string> arr;
    std::vector<int> lovelytransformers;
    std::vector<engine::Ptr<engine::GameObject>> UIElements;
    engine::Ptr<engine::GameObject> namesPanel;

private:
    void DrawList();
    void DrawPie();
};
