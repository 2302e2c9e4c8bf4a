/*
 * Runs the city's quests and achievements: reads the quest list, offers quests at start triggers,
 * and relays game notifications to what is active. StartQwest moves a quest from availableQwests
 * to ActiveQwests; QwestResolved takes it off and offers what follows, while QwestFailed takes it
 * off and has it offered again. CurrentTimeQwest blocks further starts and narrows the relay to
 * its own quest, and MarkedQwest is the one the arrow and map mark point to. Awake comes first, as
 * it sets the instance the relay looks up and fills the lists.
 */
#include "game/quests/GameEventManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonParser.h"
#include "engine/time/Time.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/core/TolvaSerializier.h"
#include "game/quests/Achievement.h"
#include "game/quests/BaseTask.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/QwestHooks.h"
#include "game/quests/QwestProfile.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/quests/ReachPointTask.h"
#include "game/quests/Updater.h"
#include "game/shop/UIHighlightsManager.h"
#include "game/ui/InGameLogManager.h"
#include "game/ui/UIGame.h"

#include <algorithm>
#include <set>
#include <stdexcept>

engine::Ptr<GameEventManager> GameEventManager::instance;

// Copies the settings only. Quest lists, achievements and the marked and timed quests are left
// out, so a copy does not share the progress of the hub it came from.
GameEventManager::GameEventManager(const GameEventManager& other)
    : Component(other), SerializedQwests(other.SerializedQwests), MMMark(other.MMMark),
      MapMarksListTransform(other.MapMarksListTransform), QwestStartPrefab(other.QwestStartPrefab),
      QwestPointPrefab(other.QwestPointPrefab),
      QwestVehiclePointPrefab(other.QwestVehiclePointPrefab),
      QwestBossPointPrefab(other.QwestBossPointPrefab), questPickUps(other.questPickUps),
      AchievmentsReset(other.AchievmentsReset), achievmentUI(other.achievmentUI) {}

// For callers that need a hub. The relay in GameEvent uses InstanceOrNull instead, so a
// notification without a hub is dropped rather than thrown on.
GameEventManager& GameEventManager::Instance() {
    if (!instance) {
        throw std::runtime_error("GameEventManager is not initialized");
    }
    return *instance;
}

void GameEventManager::Awake() {
    if (instance) {
        // A second hub neither replaces the first nor goes away.
        return;
    }
    instance = this;
    if (UIGame* game = UIGame::Instance()) {
        game->OnExitInMenu.Add(this, &GameEventManager::SaveAchievements);
        game->OnPausePanelOpen.Add(this, &GameEventManager::SaveAchievements);
    }
    // All start marks are hidden before the quests are read, because ReadQwests shows the marks of
    // the offered ones again; the other order would hide them.
    if (engine::Transform* marks = MapMarksListTransform.get()) {
        for (engine::Transform* mark : marks->GetComponentsInChildren<engine::Transform>(true)) {
            // The search also returns the list's own transform, which is not a mark.
            if (mark != marks) {
                QwestHooks::Get().ShowMapMarkIcon(mark->gameObject(), false);
            }
        }
    }
    if (SerializedQwests != nullptr) {
        ReadQwests();
        FindAchievements();
    }
}

void GameEventManager::OnDestroy() {
    // Only the registered hub clears the updater, so a second hub that goes away leaves the first
    // one's updates running.
    if (instance.get() == this) {
        Updater::Clear();
    }
}

void GameEventManager::ReadQwests() {
    // The task types have to be registered before the text is read, so that tasks in it can be
    // created by type.
    engine::Reflection::Register<Game::GlobalComponent::Qwest::BaseTask,
                                 Game::GlobalComponent::Qwest::ReachPointTask>();
    // Read into a list of its own, so that a text that does not parse leaves allQwests as it was.
    std::vector<std::shared_ptr<Qwest>> read;
    std::string problem;
    std::vector<std::string> leftOut;
    try {
        // A false result is logged but does not end the method: whatever did get into the list is
        // still used.
        if (!Game::GlobalComponent::TolvaSerializier::DeserializeInto(
                SerializedQwests->text, engine::Reflection::Of<decltype(read)>(), &read, &problem,
                &leftOut)) {
            engine::Log::Error("The quest list does not read: " + problem);
        }
        for (const std::string& warning : leftOut) {
            engine::Log::Warning("The quest list: " + warning);
        }
    } catch (const engine::JsonParseError& error) {
        // The city runs without quests; the saved progress is only read, never written here.
        engine::Log::Error(std::string("The quest list does not read: ") + error.what());
        return;
    }
    // Entries that read as null go first, since the loop below dereferences each one.
    std::erase(read, nullptr);
    // Quests refer to their parent and children by weak links, so this list has to hold them;
    // otherwise a quest not yet offered would vanish when this method returns.
    allQwests.insert(allQwests.end(), read.begin(), read.end());
    const std::map<std::string, bool> status = QwestProfile::QwestStatus();
    for (const auto& qwest : read) {
        const std::shared_ptr<Qwest> parent = qwest->ParentQwest.lock();
        // A quest is offered when it is not done and its parent, if it has one, is. Take B as a
        // child of A: with an empty status only A is placed, and with A in the status only B is.
        // The presence of the name decides, not the value stored with it.
        if (!status.contains(qwest->Name) && (!parent || status.contains(parent->Name))) {
            PlaceQuestOnMap(qwest);
        }
    }
}

void GameEventManager::FindAchievements() {
    std::set<std::string> names;
    for (Achievement* achievement : GetComponentsInChildren<Achievement>(true)) {
        // The name is the save key: a second of a name would write over the first's progress.
        if (!names.insert(achievement->achievementName).second) {
            engine::Log::Error("Achievement " + achievement->achievementName +
                               " is there twice; the second is left out");
            continue;
        }
        // Init comes before any save or load, so both work on achievements that are set up.
        achievement->Init();
        allAchievements.emplace_back(achievement);
    }
    // On a reset, the state straight after Init is written over the saved progress, and the load
    // below then reads that back.
    if (AchievmentsReset) {
        SaveAchievements();
    }
    LoadAchievements();
    for (const auto& achievement : allAchievements) {
        // Finished achievements stay in allAchievements, so they are still saved, but get no more
        // notifications.
        if (achievement && !achievement->IsDone()) {
            activeAchievements.push_back(achievement);
        }
    }
}

// Turns a raw pointer into an owning one, so that a caller can take the quest off the lists and
// still use it. The result is null when the quest is not active.
std::shared_ptr<GameEventManager::Qwest> GameEventManager::FindActive(const Qwest* qwest) const {
    const auto found = std::find_if(ActiveQwests.begin(), ActiveQwests.end(),
                                    [qwest](const auto& active) { return active.get() == qwest; });
    return found != ActiveQwests.end() ? *found : nullptr;
}

bool GameEventManager::Contains(const std::vector<std::shared_ptr<Qwest>>& list,
                                const Qwest* qwest) {
    return qwest != nullptr && std::any_of(list.begin(), list.end(), [qwest](const auto& entry) {
               return entry.get() == qwest;
           });
}

// Removes each entry for the quest and does nothing if there is none. The caller needs its own
// reference if it goes on using the quest.
void GameEventManager::Erase(std::vector<std::shared_ptr<Qwest>>& list, const Qwest* qwest) {
    std::erase_if(list, [qwest](const auto& entry) { return entry.get() == qwest; });
}

void GameEventManager::PlaceQuestOnMap(const std::shared_ptr<Qwest>& qwest) {
    availableQwests.push_back(qwest);
    GenerateQwestStartPoint(qwest);
}

void GameEventManager::GenerateQwestStartPoint(const std::shared_ptr<Qwest>& qwest) {
    QwestStart* prefab = QwestStartPrefab.get();
    // Without the template the quest stays in availableQwests but has neither a trigger nor a
    // mark.
    if (prefab == nullptr) {
        engine::Log::Error("GameEventManager: no quest start template");
        return;
    }
    QwestStart* start = PoolManager::Instance().GetFromPool(prefab);
    // A trigger that goes back to the pool lets go of its quest, so it does not carry the old one
    // into its next use. The trigger is captured as a Ptr and checked, as it may be gone by then.
    PoolManager::Instance().AddBeforeReturnEvent(
        start, [start = engine::Ptr<QwestStart>(start)](engine::GameObject*) {
            if (QwestStart* trigger = start.get()) {
                trigger->Qwest.reset();
            }
        });
    start->Qwest = qwest;
    engine::Transform* placed = start->transform();
    placed->SetParent(transform());
    placed->SetPosition(qwest->StartPosition);
    // An additional radius of 0 keeps the scale at 1, and one of 2 makes it 3.
    const float scale = qwest->AdditionalStartPointRadius + 1.0f;
    placed->SetLocalScale(engine::Vector3(scale, scale, scale));
    ToggleQwestMark(*qwest, true);
}

void GameEventManager::ToggleQwestMark(Qwest& qwest, bool on) {
    // An id of -1 means that the quest has no start mark, so nothing is logged.
    if (qwest.MMMarkId == -1) {
        return;
    }
    // The mark is looked up by its child index once and then kept in the quest, so a later change
    // in the order of the children does not affect it.
    if (!qwest.MarkForMiniMap) {
        engine::Transform* marks = MapMarksListTransform.get();
        if (marks == nullptr || qwest.MMMarkId < 0 || qwest.MMMarkId >= marks->childCount()) {
            engine::Log::Warning("Quest '" + qwest.Name + "' names a start mark that is not there");
            return;
        }
        qwest.MarkForMiniMap = marks->GetChild(qwest.MMMarkId)->gameObject();
    }
    engine::GameObject* mark = qwest.MarkForMiniMap.get();
    if (on) {
        mark->transform()->SetPosition(qwest.StartPosition);
        mark->SetActive(true);
        QwestHooks::Get().ShowMapMarkIcon(mark, true);
    } else {
        QwestHooks::Get().ShowMapMarkIcon(mark, false);
        mark->SetActive(false);
    }
}

// Returns true when the quest has started, even if it was already done by the end of Init, and
// false when it was refused or failed at once. A refused quest stays on offer.
bool GameEventManager::StartQwest(Qwest* qwest) {
    if (CurrentTimeQwest || MassacreTaskActive) {
        const float now = engine::Time::time();
        // The alarm has a cooldown, as the trigger may ask again and again; a request within
        // failAlarmCD seconds of the last alarm is refused silently.
        if (now - lastFailAlarmTime > failAlarmCD) {
            if (PointSoundManager* sounds = PointSoundManager::Instance()) {
                sounds->PlaySoundAtPoint(QwestHooks::Get().PlayerPosition(), TypeOfSound::Fail);
            }
            lastFailAlarmTime = now;
        }
        return false;
    }
    // The pointer is only compared here, not dereferenced, so one that is not on offer is simply
    // turned down.
    const auto offered = std::find_if(availableQwests.begin(), availableQwests.end(),
                                      [qwest](const auto& entry) { return entry.get() == qwest; });
    if (qwest == nullptr || offered == availableQwests.end()) {
        return false;
    }
    // The owning pointer is copied first, because the erase below invalidates offered.
    const std::shared_ptr<Qwest> started = *offered;
    // Taken off the offers before it starts: a first task that ends or fails at once must
    // find the quest in its true state.
    availableQwests.erase(offered);
    ToggleQwestMark(*started, false);
    ActiveQwests.push_back(started);
    // While this is set, QwestFailed knows that the failure came from inside Init. It then only
    // sets startFailed and leaves it to this method to put the quest back; placing it there would
    // take a second trigger from the pool for the same quest.
    starting = started.get();
    startFailed = false;
    started->Init();
    starting = nullptr;
    if (startFailed) {
        // It could not start (a task with nothing to fall back to): it stays offered at the
        // trigger the player is in, which he has to leave and enter again.
        availableQwests.push_back(started);
        ToggleQwestMark(*started, true);
        return false;
    }
    if (!Contains(ActiveQwests, started.get())) {
        // Done inside its start: resolved already, neither marked nor timed.
        return true;
    }
    // The quest started last takes over the arrow and the map mark from the one marked before.
    MarkedQwest = started;
    RefreshQwestArrow();
    // A TimerValue of 0 or less means no time limit. A timed quest blocks other starts until it is
    // resolved or fails.
    if (started->TimerValue > 0.0f) {
        CurrentTimeQwest = started;
        QwestHooks::Get().PlayTimeQuestClip();
    }
    return true;
}

void GameEventManager::QwestResolved(Qwest* qwest) {
    // Only an active quest can be resolved, so a second call for the same one finds nothing and
    // has no effect.
    const std::shared_ptr<Qwest> resolved = FindActive(qwest);
    if (!resolved) {
        return;
    }
    // A quest done while another one is timed (its task heard something outside the hub) is
    // still done: its reward is paid, so it must not stay active and payable again.
    if (CurrentTimeQwest == resolved) {
        CurrentTimeQwest = nullptr;
        QwestHooks::Get().StopTimeQuestClip();
    }
    nextQuests.clear();
    // Taken off before the follow-ups are placed, so that a repeatable quest is not active and on
    // offer at the same time.
    Erase(ActiveQwests, qwest);
    // A one-time quest is recorded as done and opens its children: A with children B and C puts
    // both on the map. A repeatable one is not recorded and goes back on the map itself.
    if (!resolved->RepeatableQuest) {
        // The status is read whole, extended and written back whole, which keeps the entries of
        // other quests.
        std::map<std::string, bool> status = QwestProfile::QwestStatus();
        if (!status.contains(resolved->Name)) {
            status.emplace(resolved->Name, true);
            QwestProfile::SetQwestStatus(status);
        }
        for (const auto& child : resolved->QwestTree) {
            if (std::shared_ptr<Qwest> next = child.lock()) {
                nextQuests.push_back(std::move(next));
            }
        }
    } else {
        nextQuests.push_back(resolved);
    }
    // Goes through a copy, so the loop does not depend on nextQuests staying unchanged during the
    // calls.
    for (const auto& next : std::vector<std::shared_ptr<Qwest>>(nextQuests)) {
        PlaceQuestOnMap(next);
    }
    if (MarkedQwest == resolved) {
        MarkFirstActive();
    }
}

void GameEventManager::QwestFailed(Qwest* qwest) {
    // Kept alive to the end: the list may hold the only reference.
    const std::shared_ptr<Qwest> failed = FindActive(qwest);
    if (!failed) {
        return;
    }
    // The current task hears of the failure while the quest is still on the active list; the lists
    // change only afterwards.
    if (Game::GlobalComponent::Qwest::BaseTask* task = failed->GetCurrentTask()) {
        task->Failed();
    }
    Erase(ActiveQwests, qwest);
    if (MarkedQwest == failed) {
        MarkFirstActive();
    }
    // A quest that fails inside its own start is put back by StartQwest. One that fails later gets
    // a new trigger and its start mark here.
    if (starting == qwest) {
        startFailed = true;
    } else {
        PlaceQuestOnMap(failed);
    }
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(MessageType::QuestFailed, failed->QwestTitle);
    }
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(engine::Vector3::zero, std::string("QwestFailed"));
    }
    if (CurrentTimeQwest == failed) {
        CurrentTimeQwest = nullptr;
        QwestHooks::Get().StopTimeQuestClip();
    }
    if (Game::GlobalComponent::Qwest::QwestTimerManager* timer =
            Game::GlobalComponent::Qwest::QwestTimerManager::InstanceOrNull()) {
        timer->EndCountdown();
    }
    if (UIHighlightsManager::InstanceExist()) {
        UIHighlightsManager::Instance()->FinishedHighlightQuesst();
    }
}

// The front of the list is the quest that has been active longest. With none left, the refresh
// below takes the arrow away.
void GameEventManager::MarkFirstActive() {
    MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    RefreshQwestArrow();
}

void GameEventManager::RefreshQwestArrow() {
    // A quest may have no target at the moment. The arrow gets null then, and also when nothing is
    // marked or the player's setting has it off.
    engine::Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
    QwestHooks::Get().SetQuestMark(target != nullptr && QwestProfile::QwestArrow() ? target
                                                                                   : nullptr);
}

void GameEventManager::Update() {
    const QwestHooks& hooks = QwestHooks::Get();
    // Without a map mark the quest point is not touched either, but the updater below still runs.
    if (engine::GameObject* mark = MMMark.get()) {
        // The mark's object stays active the whole time, and only its icon is shown or hidden.
        if (!mark->activeSelf()) {
            mark->SetActive(true);
        }
        // Asked for anew each frame, so the mark follows a target that moves or changes with the
        // task.
        engine::Transform* target = MarkedQwest ? MarkedQwest->GetQwestTarget() : nullptr;
        if (target != nullptr) {
            mark->transform()->SetPosition(target->position());
            hooks.ShowMapMarkIcon(mark, true);
            hooks.SetQwestPointPosition(target->position());
        } else {
            hooks.ShowMapMarkIcon(mark, false);
            hooks.DeleteQwestPoint();
        }
    }
    Updater::Update();
}

void GameEventManager::OnApplicationPause(bool paused) {
    // Only going into the pause saves; coming back does not.
    if (paused) {
        SaveAchievements();
    }
}

void GameEventManager::OnApplicationQuit() {
    SaveAchievements();
}

void GameEventManager::SaveAchievements() {
    // Goes over the full list, not the active one, so an achievement finished since the last save
    // is stored as well.
    for (const auto& achievement : allAchievements) {
        if (achievement) {
            achievement->SaveAchiev();
        }
    }
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) {
        collections->SaveCollections();
    }
}

void GameEventManager::AchievementDone(Achievement& achievement) {
    // Called with an achievement that may be in the middle of handling a notification. That works
    // because ByByPass goes through a copy of this list.
    std::erase_if(activeAchievements,
                  [&achievement](const auto& active) { return active.get() == &achievement; });
}

void GameEventManager::LoadAchievements() {
    for (const auto& achievement : allAchievements) {
        if (achievement) {
            achievement->LoadAchiev();
        }
    }
}

// The relay: each notification goes to the current tasks of the active quests (all of them,
// or only the timed one while it runs), then to the active achievements.

void GameEventManager::GameEvent::ByPass(const std::function<void(BaseTask&)>& action) {
    GameEventManager* hub = InstanceOrNull();
    if (hub == nullptr) {
        return;
    }
    // A handler may start, finish or fail quests and so change ActiveQwests. The copy keeps the
    // loop valid and its quests alive; a quest started by a handler does not get this
    // notification.
    const std::vector<std::shared_ptr<Qwest>> quests = hub->ActiveQwests;
    for (const auto& qwest : quests) {
        // Checked for each quest rather than once, as a handler may start or end the timed one.
        // With A and B active and B timed, only B's task is told.
        if (hub->CurrentTimeQwest && hub->CurrentTimeQwest != qwest) {
            continue;
        }
        // A handler of an earlier quest may have ended this one.
        if (!Contains(hub->ActiveQwests, qwest.get())) {
            continue;
        }
        // A quest without a current task is passed over.
        if (BaseTask* task = qwest->GetCurrentTask()) {
            action(*task);
        }
    }
}

void GameEventManager::GameEvent::ByByPass(const AchievementAction& action) {
    GameEventManager* hub = InstanceOrNull();
    if (hub == nullptr) {
        return;
    }
    // A copy again, since a handler may call AchievementDone, which erases from the list being
    // gone through.
    const std::vector<engine::Ptr<Achievement>> achievements = hub->activeAchievements;
    for (const auto& achievement : achievements) {
        if (Achievement* live = achievement.get()) {
            action(*live);
        }
    }
}

void GameEventManager::GameEvent::PlayerDeadEvent(DethType type) {
    // Tasks are told of the death with None whatever its kind; the achievements get the real one.
    ByPass([](BaseTask& task) { task.PlayerDeadEvent(DethType::None); });
    ByByPass([type](Achievement& achievement) { achievement.PlayerDeadEvent(type); });
}

void GameEventManager::GameEvent::NpcKilledEvent(const engine::Vector3& position,
                                                 Faction npcFaction, HitEntity* victim,
                                                 HitEntity* killer) {
    // The lambdas capture the arguments by reference, here and below, which holds because the
    // relay runs them before it returns and keeps none of them.
    ByPass([&](BaseTask& task) { task.NpcKilledEvent(position, npcFaction, victim, killer); });
    ByByPass([&](Achievement& achievement) {
        achievement.NpcKilledEvent(position, npcFaction, victim, killer);
    });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(const engine::Vector3& position,
                                                       QwestPickupType pickupType,
                                                       BaseTask* relatedTask) {
    ByPass([&](BaseTask& task) { task.PickedQwestItemEvent(position, pickupType, relatedTask); });
    ByByPass([&](Achievement& achievement) {
        achievement.PickedQwestItemEvent(position, pickupType, relatedTask);
    });
}

void GameEventManager::GameEvent::PointReachedEvent(const engine::Vector3& position,
                                                    BaseTask* reached) {
    // Tasks come before achievements, so when a reached point completes a quest, the quest lists
    // have already changed by the time the achievements hear of it.
    ByPass([&](BaseTask& task) { task.PointReachedEvent(position, reached); });
    ByByPass([&](Achievement& achievement) { achievement.PointReachedEvent(position, reached); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(const engine::Vector3& position,
                                                             BaseTask* reached,
                                                             DrivableVehicle* vehicle) {
    ByPass([&](BaseTask& task) { task.PointReachedByVehicleEvent(position, reached, vehicle); });
    ByByPass([&](Achievement& achievement) {
        achievement.PointReachedByVehicleEvent(position, reached, vehicle);
    });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](BaseTask& task) { task.GetIntoVehicleEvent(vehicle); });
    ByByPass([&](Achievement& achievement) { achievement.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    ByPass([&](BaseTask& task) { task.GetOutVehicleEvent(vehicle); });
    ByByPass([&](Achievement& achievement) { achievement.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName) {
    // Goes to the achievements alone, so a running timed quest does not hold it back.
    ByByPass([&](Achievement& achievement) { achievement.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    ByByPass([level](Achievement& achievement) { achievement.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent() {
    ByByPass([](Achievement& achievement) { achievement.GetShopEvent(); });
}

void GameEventManager::GameEvent::BuyItemEvent(GameItem* item) {
    // Goes to the tasks alone, and so only to the timed quest while one runs.
    ByPass([item](BaseTask& task) { task.BuyItemEvent(item); });
}

void GameEventManager::GameEvent::EquipItemEvent(int itemID) {
    ByPass([itemID](BaseTask& task) { task.EquipItemEvent(itemID); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    ByByPass([vehicle](Achievement& achievement) { achievement.VehicleDrawingEvent(vehicle); });
}

void GameEventManager::GameEvent::PlayerLeaveZoneEvent(const engine::Vector3& position,
                                                       BaseTask* task) {
    // The lambda's own parameter is named current because task is already the argument that is
    // passed on.
    ByPass([&](BaseTask& current) { current.PlayerLeaveZoneEvent(position, task); });
}
