#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/quests/IEvent.h"
#include "game/quests/Qwest.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct TextAsset;
} // namespace engine

class Achievement;
class QuestPickUp;

namespace Game::GlobalComponent::Qwest {
class QwestStart;
class QwestPoint;
class QwestVehiclePoint;
} // namespace Game::GlobalComponent::Qwest

class QwestBossPoint;

// The quest hub of the game scene. At creation it reads the quest forest from its text,
// offers every quest not done whose parent is done at a pooled start trigger, and loads the
// achievements under its own object. It starts, advances, resolves and fails quests, keeps one
// active quest marked (its target drives the HUD mark, the mini-map mark and the GPS route),
// relays the gameplay notifications to the current tasks and the achievements, and runs the
// Updater's waiters once a frame.
class GameEventManager : public engine::Component {
public:
    using Qwest = Game::GlobalComponent::Qwest::Qwest;
    using QwestStart = Game::GlobalComponent::Qwest::QwestStart;

    // The relay every raiser calls. It holds no state; while a timed quest runs, only that
    // quest's task hears anything.
    class GameEvent : public IEvent {
    public:
        using QwestAction = std::function<void(Qwest&)>;
        using AchievementAction = std::function<void(Achievement&)>;

        void PlayerDeadEvent(DethType type) override;
        void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, HitEntity* victim,
                            HitEntity* killer) override;
        void PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType,
                                  BaseTask* relatedTask) override;
        void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override;
        void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                        DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void BuyItemEvent(GameItem* item) override;
        void EquipItemEvent(int itemID) override;
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
        void PlayerLeaveZoneEvent(const engine::Vector3& position, BaseTask* task) override;

    private:
        // Over copies of the lists: a handler may start, resolve or fail quests and complete
        // achievements during the walk.
        static void ByPass(const std::function<void(BaseTask&)>& action);
        static void ByByPass(const AchievementAction& action);
    };

    // Seconds of game time between two refusal sounds.
    static constexpr float failAlarmCD = 1.5f;

    GameEventManager() = default;
    // A copy starts with no quests and no achievements; only its settings carry over.
    GameEventManager(const GameEventManager& other);

    // Throws "GameEventManager is not initialized" when no hub was set.
    [[nodiscard]] static GameEventManager& Instance();
    // The hub, or none; for raisers that run in scenes without quests.
    [[nodiscard]] static GameEventManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Starts an offered quest; false when refused (a timed quest or a massacre runs, with
    // the refusal sound at most every 1.5 s) or when it is not offered.
    bool StartQwest(Qwest* qwest);
    // The quest's last task is done: it leaves the active quests, is recorded (or, repeatable,
    // offered again) and its children are offered.
    void QwestResolved(Qwest* qwest);
    // Nothing unless the quest is active; otherwise its task fails, it is offered again, the
    // failure is logged and sounded, and the countdown ends.
    void QwestFailed(Qwest* qwest);
    // Points the HUD's quest mark at the marked quest's target (with the arrow setting on),
    // else hides it.
    void RefreshQwestArrow();

    void ToggleQwestMark(Qwest& qwest, bool on);
    void PlaceQuestOnMap(const std::shared_ptr<Qwest>& qwest);
    void GenerateQwestStartPoint(const std::shared_ptr<Qwest>& qwest);

    void SaveAchievements();
    void LoadAchievements();

    [[nodiscard]] bool QwestSelectionAvailable() const { return !MassacreTaskActive; }
    [[nodiscard]] bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }

    [[nodiscard]] const std::vector<std::shared_ptr<Qwest>>& AllQwests() const { return allQwests; }
    [[nodiscard]] const std::vector<std::shared_ptr<Qwest>>& AvailableQwests() const {
        return availableQwests;
    }
    [[nodiscard]] const std::vector<engine::Ptr<Achievement>>& ActiveAchievements() const {
        return activeAchievements;
    }
    // Every achievement under the hub, done or not, in hierarchy order.
    [[nodiscard]] const std::vector<engine::Ptr<Achievement>>& AllAchievements() const {
        return allAchievements;
    }
    // A completed achievement hears nothing more.
    void AchievementDone(Achievement& achievement);
    // The active quest that holds the task, or none.
    [[nodiscard]] std::shared_ptr<Qwest> FindActive(const Qwest* qwest) const;

    std::unique_ptr<IEvent> Event = std::make_unique<GameEvent>();
    const engine::TextAsset* SerializedQwests = nullptr;
    // The mini-map mark that follows the marked quest's target.
    engine::Ptr<engine::GameObject> MMMark;
    // One mini-map mark child per quest start; a quest's MMMarkId is its child index.
    engine::Ptr<engine::Transform> MapMarksListTransform;
    engine::Ptr<QwestStart> QwestStartPrefab;
    engine::Ptr<Game::GlobalComponent::Qwest::QwestPoint> QwestPointPrefab;
    engine::Ptr<Game::GlobalComponent::Qwest::QwestVehiclePoint> QwestVehiclePointPrefab;
    engine::Ptr<QwestBossPoint> QwestBossPointPrefab;
    // The quest item templates collect tasks drop, one per item type.
    std::vector<engine::Ptr<QuestPickUp>> questPickUps;
    std::shared_ptr<Qwest> MarkedQwest;
    std::shared_ptr<Qwest> CurrentTimeQwest;
    bool MassacreTaskActive = false;
    bool AchievmentsReset = false;
    engine::Ptr<engine::GameObject> achievmentUI;
    // Started and neither resolved nor failed, in start order.
    std::vector<std::shared_ptr<Qwest>> ActiveQwests;

private:
    void ReadQwests();
    void FindAchievements();
    void MarkFirstActive();
    [[nodiscard]] static bool Contains(const std::vector<std::shared_ptr<Qwest>>& list,
                                       const Qwest* qwest);
    static void Erase(std::vector<std::shared_ptr<Qwest>>& list, const Qwest* qwest);

    std::vector<engine::Ptr<Achievement>> activeAchievements;
    std::vector<engine::Ptr<Achievement>> allAchievements;
    std::vector<std::shared_ptr<Qwest>> availableQwests;
    std::vector<std::shared_ptr<Qwest>> allQwests;
    std::vector<std::shared_ptr<Qwest>> nextQuests;
    float lastFailAlarmTime = 0.0f;
    // The quest StartQwest is starting, and whether it failed inside its start.
    Qwest* starting = nullptr;
    bool startFailed = false;

    static engine::Ptr<GameEventManager> instance;
};
