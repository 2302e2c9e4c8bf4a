/*
 * Turns mission events into windows and a boss bar, and button presses into calls on
 * MissionManager. The handlers take the mission and boss from the shared MissionManagerVariables.
 * The start and defeat windows pause the game, and timeWasFreezed remembers that the pause came
 * from here. MissionStartHandler and MissionEndHandler form a pair: the second drops the damage
 * listener, hides the bar and flips the listed objects back.
 */
#include "game/missions/MissionViewController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/bosses/BossManager.h"
#include "game/characters/BossHitEntity.h"
#include "game/core/GameplayUtils.h"
#include "game/missions/BossView.h"
#include "game/missions/DefeatMissionView.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionManagerVariables.h"
#include "game/missions/MissionReward.h"
#include "game/missions/RewardView.h"
#include "game/missions/StartMissionView.h"

#include <cctype>
#include <string>

namespace Game::Mission::UI {

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Yields null for an unset component, which SetActive above accepts, so optional panels need no
// checks by the caller.
template <class T> engine::GameObject* ObjectOf(const engine::Ptr<T>& component) {
    T* shown = component.get();
    return shown != nullptr ? shown->gameObject() : nullptr;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The strings are the keys the buttons use, so they have to stay the same even if a method is
// renamed.
void MissionViewController::RegisterMethods(engine::MethodTable& table) {
    table.Add("Confirm", &MissionViewController::Confirm);
    table.Add("Reject", &MissionViewController::Reject);
    table.Add("ConfirmRestartMission", &MissionViewController::ConfirmRestartMission);
    table.Add("RejectRestartMission", &MissionViewController::RejectRestartMission);
}

void MissionViewController::Update() {
    // Something else let time run while a window is up: it stops again.
    if (timeWasFreezed && !GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
    }
}

void MissionViewController::Pause(bool pause) {
    if (pause) {
        // If the game is already paused by something else the flag stays false, and a later
        // Pause(false) leaves that pause alone.
        if (!GameplayUtils::OnPause()) {
            GameplayUtils::PauseGame();
            timeWasFreezed = true;
        }
    } else if (timeWasFreezed) {
        GameplayUtils::ResumeGame();
        // Left set, the flag would make Update pause the game again on the next frame.
        timeWasFreezed = false;
    }
}

void MissionViewController::ShowPanels(bool start, bool wait, bool defeat) {
    SetActive(ObjectOf(m_StartMissionView), start);
    SetActive(m_WaitPanel.get(), wait);
    SetActive(ObjectOf(m_DefeatMissionView), defeat);
}

void MissionViewController::MissionSelectedHandler() {
    const MissionConfigBase* mission = m_Manager ? m_Manager->m_CurrentMission.get() : nullptr;
    if (mission == nullptr) {
        return;
    }
    if (StartMissionView* view = m_StartMissionView.get()) {
        view->SetIcon(mission->Icon());
        view->SetTitle(mission->Title());
        view->SetDefinition(mission->Definition());
        view->SetObjective(mission->Objective());
        if (engine::Transform* holder = view->m_RewardHolder.get()) {
            // Goes from the last child down, because detaching one shifts the indexes after it:
            // three lines are removed as 2, 1, 0. They are detached as well as destroyed so that
            // the new lines do not share the holder with old ones.
            for (int i = holder->childCount() - 1; i >= 0; --i) {
                engine::Object::Destroy(holder->GetChild(i)->gameObject());
                holder->GetChild(i)->SetParent(nullptr);
            }
            RewardView* sample = m_RewardViewObject.get();
            for (const std::shared_ptr<MissionReward>& reward : mission->m_RewardList) {
                if (sample == nullptr || reward == nullptr) {
                    continue;
                }
                engine::GameObject* line = engine::Instantiate(sample->gameObject(), holder, false);
                // Shows the copy even when the template itself is kept inactive.
                line->SetActive(true);
                if (auto* shown = line->GetComponent<RewardView>()) {
                    shown->SetIcon(reward->icon, reward->iconColor);
                    shown->SetTitle(reward->title);
                }
            }
        }
    }
    ShowPanels(true, false, false);
    Pause(true);
}

void MissionViewController::Confirm() {
    // The pause is lifted first, since the manager's start countdown runs on deltaTime.
    Pause(false);
    // The wait panel stays up until MissionStartHandler hides it, about 3 s later when the manager
    // raises OnMissionStarted.
    ShowPanels(false, true, false);
    if (MissionManager* manager = m_Manager ? m_Manager->Instance.get() : nullptr) {
        manager->UserConfirmMission();
    }
}

void MissionViewController::Reject() {
    Pause(false);
    ShowPanels(false, false, false);
    if (MissionManager* manager = m_Manager ? m_Manager->Instance.get() : nullptr) {
        // The mission does not start, but the manager still has to rearm the start trigger.
        manager->UserRejectMission();
    }
}

void MissionViewController::MissionStartHandler() {
    ShowPanels(false, false, false);
    const MissionConfigBase* mission = m_Manager ? m_Manager->m_CurrentMission.get() : nullptr;
    if (BossView* bar = m_BossHpBar.get()) {
        if (mission != nullptr) {
            bar->SetIcon(mission->Icon());
            bar->SetTitle(Upper(mission->Title()));
        }
        // A full bar; OnBossDamage lowers it from here.
        bar->SetSliderValue(1.0f);
        Boss::BossManager* boss = m_Manager ? m_Manager->m_CurrentBoss.get() : nullptr;
        if (auto* health = boss != nullptr ? boss->m_HitEntity.get() : nullptr) {
            health->DamageEvent.Add(this, &MissionViewController::OnBossDamage);
            // Remembered separately because the manager clears m_CurrentBoss before it raises
            // OnMissionEnded, so MissionEndHandler could not find the entity there.
            listenedBoss = health;
        }
        bar->gameObject()->SetActive(true);
    }
    for (const auto& object : m_DisabledOnStart) {
        SetActive(object.get(), false);
    }
    for (const auto& object : m_EnabledOnStart) {
        SetActive(object.get(), true);
    }
}

void MissionViewController::OnBossDamage(float /*damage*/,
                                         Game::Character::CharacterController::HitEntity*) {
    Boss::BossManager* boss = m_Manager ? m_Manager->m_CurrentBoss.get() : nullptr;
    if (BossView* bar = m_BossHpBar.get(); bar != nullptr && boss != nullptr) {
        // Reads the boss's present health instead of subtracting the damage, so the bar cannot
        // drift from it.
        bar->SetSliderValue(boss->GetHpStatus());
    }
}

void MissionViewController::MissionDefeatHandler() {
    const MissionConfigBase* mission = m_Manager ? m_Manager->m_CurrentMission.get() : nullptr;
    if (DefeatMissionView* view = m_DefeatMissionView.get(); view != nullptr && mission) {
        view->SetIcon(mission->Icon());
        view->SetTitle(mission->Title());
        view->SetDefinition(mission->Definition());
        view->SetObjective(mission->Objective());
    }
    ShowPanels(false, false, true);
    Pause(true);
}

void MissionViewController::ConfirmRestartMission() {
    // Opens the start window again, and the mission begins only after Confirm there. The defeat
    // window's pause carries over: Pause(true) finds the game paused and leaves timeWasFreezed
    // set.
    MissionSelectedHandler();
}

void MissionViewController::RejectRestartMission() {
    // The manager is not told, as a defeat has already moved it to End.
    ShowPanels(false, false, false);
    Pause(false);
}

void MissionViewController::MissionCompleteHandler() {
    ShowPanels(false, false, false);
    // Stays up until MissionEndHandler, about 4 s: 1 s before the trip to the city and 3 s of
    // EndTime.
    SetActive(m_CompletePanel.get(), true);
}

void MissionViewController::MissionEndHandler() {
    // The boss may be gone already, as the manager destroys it before this event.
    if (auto* health = listenedBoss.get()) {
        health->DamageEvent.Remove(this, &MissionViewController::OnBossDamage);
    }
    listenedBoss = nullptr;
    SetActive(m_CompletePanel.get(), false);
    SetActive(ObjectOf(m_BossHpBar), false);
    // No earlier state is remembered: everything in this list is switched on and everything in the
    // next is switched off.
    for (const auto& object : m_DisabledOnStart) {
        SetActive(object.get(), true);
    }
    for (const auto& object : m_EnabledOnStart) {
        SetActive(object.get(), false);
    }
}

} // namespace Game::Mission::UI
