#pragma once

#include "engine/core/DataAsset.h"
#include "engine/core/Ptr.h"
#include "game/bosses/BossManager.h"
#include "game/quests/MissionPoint.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
class MarkMiniMapConfig;

namespace Game::Mission {

class MissionReward;

// A boss mission: its level scene, its boss and the points in the city and the level. The
// count of completions is a raw preference integer under the mission's id.
class MissionConfigBase : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    // Reads the count of completions.
    void OnEnable() override { Load(); }

    void Load();
    void Save() const;
    // One more completion, stored.
    void IncreaseComleteCount();
    void SetId() {}

    [[nodiscard]] const std::string& Title() const { return title; }
    [[nodiscard]] const std::string& Definition() const { return definition; }
    [[nodiscard]] const std::string& Objective() const { return objective; }
    [[nodiscard]] const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    [[nodiscard]] const std::string& SceneName() const { return sceneName; }
    [[nodiscard]] const MissionPoint& StartPosition() const { return startPosition; }
    [[nodiscard]] const MissionPoint& TeleportPosition() const { return teleportPosition; }
    [[nodiscard]] const MissionPoint& ExitPosition() const { return exitPosition; }
    [[nodiscard]] const MissionPoint& BossSpawnPosition() const { return bossSpawnPosition; }
    [[nodiscard]] Boss::BossManager* BossObject() const { return bossObject.get(); }
    [[nodiscard]] const std::shared_ptr<MarkMiniMapConfig>& MarkMapConfig() const {
        return m_MarkMapConfig;
    }

    std::string missionId;
    std::string title;
    std::string definition;
    std::string objective;
    std::shared_ptr<engine::Sprite> icon;
    std::string sceneName;
    MissionPoint startPosition;
    MissionPoint teleportPosition;
    MissionPoint exitPosition;
    MissionPoint bossSpawnPosition;
    // The boss's template.
    engine::Ptr<Boss::BossManager> bossObject;
    std::shared_ptr<MarkMiniMapConfig> m_MarkMapConfig;
    std::vector<std::shared_ptr<MissionReward>> m_RewardList;
    // The boss's way points in the level.
    std::vector<MissionPoint> m_LevelPoints;
    int CompleteCount = 0;
};

// The concrete mission kind.
class SimpleMission : public MissionConfigBase {
public:
    using MissionConfigBase::MissionConfigBase;
};

} // namespace Game::Mission
