#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Ptr.h"
#include "game/missions/MissionContainer.h"

#include <memory>
#include <vector>

namespace Game::Mission {

class MissionManager;

// What the mission manager and its views share: the manager, the selected mission and its
// boss, and the missions placed in the city.
class MissionManagerVariables : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    void Clear() { m_Missions.clear(); }
    void Add(MissionContainer container) { m_Missions.push_back(std::move(container)); }
    // Out of range raises std::out_of_range.
    [[nodiscard]] MissionContainer& operator[](int index);
    [[nodiscard]] int Count() const { return static_cast<int>(m_Missions.size()); }
    // Rearms every start trigger (5 s later).
    void ResetStartTriggers();
    void SetActiveStartTriggers(bool active);

    engine::Ptr<MissionManager> Instance;
    int m_SelectedMission = 0;
    engine::Ptr<Boss::BossManager> m_CurrentBoss;
    std::shared_ptr<MissionConfigBase> m_CurrentMission;

private:
    std::vector<MissionContainer> m_Missions;
};

} // namespace Game::Mission
