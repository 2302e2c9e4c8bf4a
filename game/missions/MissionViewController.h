#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::Mission {
class MissionList;
class MissionManagerVariables;
} // namespace Game::Mission

namespace Game::Mission::UI {

class BossView;
class DefeatMissionView;
class RewardView;
class StartMissionView;

// The mission windows: the start window with its rewards, the wait and defeat panels, the
// complete panel and the boss bar, driven by the mission channels' listeners.
class MissionViewController : public engine::Component {
public:
    // The buttons' handlers by name: "Confirm", "Reject", "ConfirmRestartMission",
    // "RejectRestartMission".
    static void RegisterMethods(engine::MethodTable& table);

    void Update() override;

    void MissionSelectedHandler();
    void MissionStartHandler();
    void MissionDefeatHandler();
    void MissionCompleteHandler();
    void MissionEndHandler();
    void Confirm();
    void Reject();
    void ConfirmRestartMission();
    void RejectRestartMission();
    void Pause(bool pause);

    std::shared_ptr<MissionManagerVariables> m_Manager;
    std::shared_ptr<MissionList> m_MissionList;
    engine::Ptr<StartMissionView> m_StartMissionView;
    engine::Ptr<DefeatMissionView> m_DefeatMissionView;
    engine::Ptr<engine::GameObject> m_WaitPanel;
    engine::Ptr<engine::GameObject> m_CompletePanel;
    engine::Ptr<BossView> m_BossHpBar;
    // The reward line's template.
    engine::Ptr<RewardView> m_RewardViewObject;
    std::vector<engine::Ptr<engine::GameObject>> m_EnabledOnStart;
    std::vector<engine::Ptr<engine::GameObject>> m_DisabledOnStart;

private:
    void OnBossDamage(float damage, Game::Character::CharacterController::HitEntity* owner);
    void ShowPanels(bool start, bool wait, bool defeat);

    bool timeWasFreezed = false;
    engine::Ptr<Game::Character::CharacterController::HitEntity> listenedBoss;
};

} // namespace Game::Mission::UI
