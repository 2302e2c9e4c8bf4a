/*
 * Places marks and triggers for the configured missions, then carries the chosen one from
 * selection to unloading. A trigger stores the selection in m_Variables, a confirm only sets
 * m_State, and the work follows in HandleStateMachine, called from Update. The views read the
 * current mission and boss from m_Variables, so both are written there before the matching channel
 * is raised. The boss's death hands control to the Complete routine while the state machine sits
 * on an endless timer. Win and defeat both leave through the End state, where level and boss are
 * unloaded.
 */
#include "game/missions/MissionManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/bosses/BossManager.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/MarkMiniMapConfig.h"
#include "game/missions/MissionReward.h"

#include <limits>
#include <vector>

namespace Game::Mission {

namespace {

std::string Joined(const char* label, const std::string& value) {
    std::string text(label);
    text += value;
    return text;
}

} // namespace

void MissionManager::OnEnable() {
    engine::SceneManager::sceneLoaded().Add(this, &MissionManager::OnSceneLoaded);
}

void MissionManager::OnDisable() {
    // Pairs with the Add in OnEnable; without it a disabled manager would still be called and
    // enabling it again would register it twice.
    engine::SceneManager::sceneLoaded().Remove(this, &MissionManager::OnSceneLoaded);
}

void MissionManager::Start() {
    Setup();
}

void MissionManager::Update() {
    HandleStateMachine();
}

void MissionManager::Setup() {
    m_State = MissionState::Inactive;
    if (!m_Variables) {
        m_Variables = std::make_shared<MissionManagerVariables>("MissionManagerVariables");
    }
    // The view controller finds the manager through this pointer when its Confirm and Reject
    // buttons are pressed.
    m_Variables->Instance = this;
    // Emptied first, so that calling Setup again does not list the missions twice.
    m_Variables->Clear();
    const int count = m_MissionsConfigs ? m_MissionsConfigs->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<MissionConfigBase>& config = (*m_MissionsConfigs)[i];
        if (!config) {
            continue;
        }
        MissionContainer container;
        container.mission = config;
        const engine::Vector3& start = config->StartPosition().position;
        if (engine::GameObject* markTemplate = m_MarkObject.get()) {
            engine::GameObject* mark = engine::Instantiate(markTemplate, m_MarkHolder.get(), false);
            mark->transform()->SetPosition(start);
            container.markStartPoint = mark->GetComponent<MarkForMiniMap>();
            if (MarkForMiniMap* shown = container.markStartPoint.get();
                shown != nullptr && config->MarkMapConfig()) {
                shown->Setup(*config->MarkMapConfig());
            }
        }
        if (engine::GameObject* triggerTemplate = m_TriggerPointObject.get()) {
            engine::GameObject* trigger =
                engine::Instantiate(triggerTemplate, m_TriggerHolder.get(), false);
            trigger->transform()->SetPosition(start);
            container.startPointTrigger = trigger->GetComponent<TriggerPoint>();
            if (TriggerPoint* point = container.startPointTrigger.get()) {
                // The callback captures a Ptr and resolves it when the trigger fires, so a manager
                // that is gone by then is skipped.
                point->m_OnCharacterEnter.Add([self = engine::Ptr<MissionManager>(this), i] {
                    if (MissionManager* manager = self.get()) {
                        manager->PlayerStartMissionTriggerHandler(i);
                    }
                });
            }
        }
        m_Variables->Add(std::move(container));
    }
    if (count > 0) {
        // The first entry is the current mission until a start trigger selects another.
        m_Variables->m_CurrentMission = (*m_MissionsConfigs)[0];
    }
}

void MissionManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode /*mode*/) {
    if (scene == nullptr) {
        return;
    }
    engine::Log::Info(Joined("OnSceneLoaded: ", scene->name()));
    const MissionConfigBase* mission = CurrentMission();
    // The event arrives for other scenes too; just the current mission's level is recorded, which
    // is what LevelLoaded later looks up.
    if (mission != nullptr && scene->name() == mission->SceneName()) {
        m_CurrenScene = scene->name();
    }
}

// Null without variables or without a mission, so callers check it. The pointer is borrowed from
// m_Variables and may dangle once m_CurrentMission is replaced; Complete takes a shared_ptr
// instead because it waits.
MissionConfigBase* MissionManager::CurrentMission() const {
    return m_Variables ? m_Variables->m_CurrentMission.get() : nullptr;
}

void MissionManager::Raise(const std::shared_ptr<GameEvent>& channel) {
    if (channel) {
        channel->Raise();
    }
}

void MissionManager::PlayerStartMissionTriggerHandler(int index) {
    // Checked here because the container's operator[] throws on a bad index.
    if (!m_Variables || index < 0 || index >= m_Variables->Count()) {
        return;
    }
    MissionContainer& container = (*m_Variables)[index];
    engine::Log::Info(Joined("Player try start mission: ",
                             container.mission ? container.mission->missionId : std::string()));
    m_Variables->m_SelectedMission = index;
    // Stored before the raise, because the view's MissionSelectedHandler fills the start window
    // from m_CurrentMission.
    m_Variables->m_CurrentMission = container.mission;
    Raise(OnMissionSelected);
}

void MissionManager::UserConfirmMission() {
    // With no missions placed the default selection 0 fails 0 < 0, so operator[] is not reached
    // and cannot throw.
    if (m_Variables && m_Variables->m_SelectedMission < m_Variables->Count()) {
        StartRoutine(
            RestartTrigger((*m_Variables)[m_Variables->m_SelectedMission].startPointTrigger));
    }
    // Only requests the start; the teleport and the loading run in the next pass of
    // HandleStateMachine.
    m_State = MissionState::StartUp;
}

void MissionManager::UserRejectMission() {
    if (m_Variables && m_Variables->m_SelectedMission < m_Variables->Count()) {
        StartRoutine(
            RestartTrigger((*m_Variables)[m_Variables->m_SelectedMission].startPointTrigger));
    }
}

// Polls once a second and resets the trigger when the player is far enough away, so the start
// window does not reopen while the player still stands there. The Ptr is taken by value, so it
// lives in the routine across the waits, and it is resolved again each round in case the trigger
// has gone.
engine::Routine MissionManager::RestartTrigger(engine::Ptr<TriggerPoint> trigger) {
    const float limit = RestartDistance * RestartDistance;
    while (true) {
        TriggerPoint* point = trigger.get();
        const engine::Transform* player = m_PlayerPosition.get();
        if (point == nullptr) {
            co_return;
        }
        // Squared lengths are compared, which saves a root: an offset of 3 and 4 gives 25, equal
        // to 5 * 5, and resets. Without a player there is nothing to wait for and the reset comes
        // at once.
        if (player == nullptr ||
            (player->position() - point->transform()->position()).sqrMagnitude() >= limit) {
            point->Reset();
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

void MissionManager::SetTimedTransition(MissionState next, float seconds) {
    m_NextState = next;
    m_TransitionTime = seconds;
    m_State = MissionState::TimedTransition;
}

// Takes one step per Update. StartUp, Preplay and End replace m_State in the pass that handles
// them, so their work runs once.
void MissionManager::HandleStateMachine() {
    switch (m_State) {
    case MissionState::TimedTransition:
        m_TransitionTime -= engine::Time::deltaTime();
        if (m_TransitionTime <= 0.0f) {
            // The next state's work waits for the following Update: with 0.25 s frames a 1 s
            // transition ends on the fourth pass and the new state is handled on the fifth.
            m_State = m_NextState;
        }
        break;
    case MissionState::StartUp:
        engine::Log::Info("State: StartUp");
        TeleportPlayerToMission();
        // The boss is made by now, so it is in m_Variables when Preplay raises OnMissionStarted 3
        // s later. Playing follows 1 s after that, about 4 s from the confirm.
        SetTimedTransition(MissionState::Preplay, StartUpTime);
        break;
    case MissionState::Preplay:
        // Set before the raise, so a listener that changes the state is not overwritten
        // afterwards. End follows the same order.
        SetTimedTransition(MissionState::Playing, PreplayTime);
        Raise(OnMissionStarted);
        break;
    case MissionState::End:
        engine::Log::Info("State: EndGame");
        // Tells a Complete routine that is still waiting to stop at its next check.
        completing = false;
        LazyUnLoadItems();
        m_State = MissionState::Inactive;
        Raise(OnMissionEnded);
        break;
    case MissionState::Inactive:
    case MissionState::Playing:
        break;
    }
}

void MissionManager::TeleportPlayerToMission() {
    MissionConfigBase* mission = CurrentMission();
    if (mission == nullptr) {
        return;
    }
    if (engine::Transform* platform = m_TeleportPlatform.get()) {
        platform->SetPosition(mission->TeleportPosition().position);
    }
    ActivateTeleportPlatform(true);
    TeleportPlayer(mission->TeleportPosition());
    LazyLoadItems();
    ActivateTeleportPlatform(false);
}

void MissionManager::TeleportPlayerToCity() {
    if (const MissionConfigBase* mission = CurrentMission()) {
        TeleportPlayer(mission->ExitPosition());
    }
}

void MissionManager::TeleportPlayer(const MissionPoint& point) {
    if (PlayerInteractionsManager* player = PlayerInteractionsManager::Instance()) {
        player->TeleportPlayerToPosition(point.position, point.rotation);
    }
}

void MissionManager::ActivateTeleportPlatform(bool active) {
    if (engine::Transform* platform = m_TeleportPlatform.get()) {
        platform->gameObject()->SetActive(active);
    }
}

void MissionManager::LazyLoadItems() {
    LoadLevelMission();
    LoadBoss();
}

void MissionManager::LazyUnLoadItems() {
    UnloadLevelMission();
    UnloadBoss();
}

bool MissionManager::LevelLoaded() const {
    if (m_CurrenScene.empty()) {
        return false;
    }
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(m_CurrenScene);
    return scene != nullptr && scene->isLoaded();
}

void MissionManager::LoadLevelMission() {
    const MissionConfigBase* mission = CurrentMission();
    if (mission == nullptr) {
        return;
    }
    // Refuses to load the same level on top of itself while the earlier one is still there.
    if (LevelLoaded() && m_CurrenScene == mission->SceneName()) {
        engine::Log::Error("Last Mission level not unload!!! Fix TI!!!!!");
        return;
    }
    // Additive loading keeps the open scenes. The call returns before the level is in, and
    // OnSceneLoaded records its name later.
    engine::SceneManager::LoadSceneAsync(mission->SceneName(), engine::LoadSceneMode::Additive);
}

void MissionManager::UnloadLevelMission() {
    const MissionConfigBase* mission = CurrentMission();
    if (mission == nullptr) {
        return;
    }
    // Unloaded once: a second end finds no level of that name.
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(mission->SceneName());
        scene != nullptr && scene->isLoaded()) {
        engine::SceneManager::UnloadSceneAsync(scene);
    }
    // From here LevelLoaded answers false, even while the asynchronous unload is still running.
    m_CurrenScene.clear();
}

void MissionManager::LoadBoss() {
    // Clears a boss left from an earlier mission, so m_CurrentBoss is the one instance the manager
    // tracks.
    UnloadBoss();
    MissionConfigBase* mission = CurrentMission();
    if (mission == nullptr || mission->BossObject() == nullptr || !m_Variables) {
        return;
    }
    engine::GameObject* made = engine::Instantiate(mission->BossObject()->gameObject(),
                                                   mission->BossSpawnPosition().position,
                                                   mission->BossSpawnPosition().rotation);
    auto* boss = made->GetComponent<Boss::BossManager>();
    m_Variables->m_CurrentBoss = boss;
    if (boss == nullptr) {
        return;
    }
    boss->Setup(mission->m_LevelPoints);
    if (auto* health = boss->m_HitEntity.get()) {
        health->DiedEvent.Add(this, &MissionManager::MissionCompleteHandler);
    }
}

void MissionManager::UnloadBoss() {
    if (!m_Variables) {
        return;
    }
    if (Boss::BossManager* boss = m_Variables->m_CurrentBoss.get()) {
        engine::Object::Destroy(boss->gameObject());
    }
    m_Variables->m_CurrentBoss = nullptr;
}

void MissionManager::UserDieHadler() {
    engine::Log::Info("PlayerDie!!!");
    // A death during the start countdown or the completion finds TimedTransition here and is
    // ignored.
    if (m_State == MissionState::Playing) {
        MissionDefeatHandler();
    }
}

void MissionManager::MissionDefeatHandler() {
    engine::Log::Info("MissionDefeat!!!");
    // Does not look at the current state; UserDieHadler does that. Unloading and OnMissionEnded
    // wait for the next pass of HandleStateMachine, so listeners hear of the defeat first.
    m_State = MissionState::End;
    Raise(OnMissionDefeate);
}

void MissionManager::MissionCompleteHandler() {
    engine::Log::Info("MissionComplete!!!");
    // A second death event would otherwise start a second routine and pay the rewards twice. The
    // flag stays set until End clears it.
    if (completing) {
        return;
    }
    // Out of Playing at once: a death while the rewards are paid is no defeat, and the
    // mission ends once, from the routine.
    completing = true;
    // Infinity minus any frame time is still infinity, so this timer cannot run out; Complete
    // replaces it with a finite one.
    SetTimedTransition(MissionState::End, std::numeric_limits<float>::infinity());
    StartRoutine(Complete());
}

engine::Routine MissionManager::Complete() {
    // The routine's own shared_ptr keeps the mission and its reward list alive over the waits,
    // even if another mission becomes current.
    std::shared_ptr<MissionConfigBase> mission =
        m_Variables ? m_Variables->m_CurrentMission : nullptr;
    if (mission) {
        // Counted and stored before the waits, so a routine that is stopped early has still
        // recorded the win.
        mission->IncreaseComleteCount();
        for (const std::shared_ptr<MissionReward>& reward : mission->m_RewardList) {
            if (reward) {
                reward->Award();
            }
            // The wait follows empty entries too. Two entries take 2 s, and with the 3 s below
            // OnMissionComplete comes after about 5 s.
            co_await engine::WaitForSeconds(1.0f);
            if (!completing) {
                co_return;
            }
        }
    }
    co_await engine::WaitForSeconds(3.0f);
    if (!completing) {
        co_return;
    }
    Raise(OnMissionComplete);
    co_await engine::WaitForSeconds(1.0f);
    if (!completing) {
        co_return;
    }
    // The player leaves before End unloads the level, which the timer below puts 3 s later.
    TeleportPlayerToCity();
    SetTimedTransition(MissionState::End, EndTime);
}

} // namespace Game::Mission
