#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/core/GameEvent.h"
#include "game/missions/MissionList.h"
#include "game/missions/MissionManagerVariables.h"
#include "game/missions/MissionState.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
enum class LoadSceneMode;
} // namespace engine

namespace Game::Mission {

// Runs the boss missions: a start mark and trigger in the city for each, and once the player
// confirms one a timed state machine: teleport, level and boss loaded, play; the boss's death
// pays the rewards one by one and brings the player back, the player's death is a defeat.
// The views hear of it through the event channels.
class MissionManager : public engine::Component {
public:
    static constexpr float StartUpTime = 3.0f;
    static constexpr float PreplayTime = 1.0f;
    static constexpr float EndTime = 3.0f;
    static constexpr float RestartDistance = 5.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Bound in the scene: the start window's buttons, the player's death channel, the boss's
    // death.
    void UserConfirmMission();
    void UserRejectMission();
    void UserDieHadler();
    void MissionDefeatHandler();
    void MissionCompleteHandler();

    void Setup();
    void PlayerStartMissionTriggerHandler(int index);
    void SetTimedTransition(MissionState next, float seconds);

    [[nodiscard]] MissionState State() const { return m_State; }
    // The loaded level's name; empty when none was loaded.
    [[nodiscard]] const std::string& CurrentSceneName() const { return m_CurrenScene; }

    std::shared_ptr<GameEvent> OnMissionSelected;
    std::shared_ptr<GameEvent> OnMissionComplete;
    std::shared_ptr<GameEvent> OnMissionDefeate;
    std::shared_ptr<GameEvent> OnMissionStarted;
    std::shared_ptr<GameEvent> OnMissionEnded;
    engine::Ptr<engine::GameObject> m_MarkObject;
    engine::Ptr<engine::GameObject> m_TriggerPointObject;
    engine::Ptr<engine::Transform> m_TriggerHolder;
    engine::Ptr<engine::Transform> m_MarkHolder;
    std::shared_ptr<MissionList> m_MissionsConfigs;
    std::shared_ptr<MissionManagerVariables> m_Variables;
    engine::Ptr<engine::Transform> m_TeleportPlatform;
    engine::Ptr<engine::Transform> m_PlayerPosition;

private:
    void HandleStateMachine();
    void LazyLoadItems();
    void LazyUnLoadItems();
    void LoadLevelMission();
    void UnloadLevelMission();
    void LoadBoss();
    void UnloadBoss();
    void TeleportPlayerToMission();
    void TeleportPlayerToCity();
    void TeleportPlayer(const MissionPoint& point);
    void ActivateTeleportPlatform(bool active);
    void OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    [[nodiscard]] bool LevelLoaded() const;
    [[nodiscard]] MissionConfigBase* CurrentMission() const;
    static void Raise(const std::shared_ptr<GameEvent>& channel);
    engine::Routine RestartTrigger(engine::Ptr<TriggerPoint> trigger);
    engine::Routine Complete();

    std::string m_CurrenScene;
    MissionState m_State = MissionState::Inactive;
    float m_TransitionTime = 0.0f;
    MissionState m_NextState = MissionState::Inactive;
    // Set while the completion routine owns the mission.
    bool completing = false;
};

} // namespace Game::Mission
