#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/MissionPoint.h"

#include <memory>
#include <vector>

namespace Game::Mission::Boss {

class BossHitEntity;
class BossShooting;
class StateController;
struct HitEntityConfig;

// The root of a mission boss: the mission sets it up with its level's points.
class BossManager : public engine::Component {
public:
    void Awake() override;

    // The way points, the health from the config, and the machine started.
    void Setup(const std::vector<MissionPoint>& wayPoints);
    // The boss's health share, for the mission's boss bar.
    [[nodiscard]] float GetHpStatus() const;

    engine::Ptr<BossShooting> m_Shooting;
    engine::Ptr<BossHitEntity> m_HitEntity;
    engine::Ptr<StateController> m_StateController;
    std::shared_ptr<HitEntityConfig> m_HitEntityConfig;
    std::vector<MissionPoint> m_WayPoints;
};

} // namespace Game::Mission::Boss
