#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/quests/IEvent.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Game::GlobalComponent::Qwest {
class UniversalReward;
}

// The base of the achievements that sit under the quest hub. Each hears the hub's
// notifications, counts toward its target, keeps its progress in the save store under its
// name and, once complete, shows the hub's pop-up, sounds and pays its reward. The handlers
// do nothing here; the kinds override the ones they count.
class Achievement : public engine::Component, public IEvent {
public:
    using UniversalReward = Game::GlobalComponent::Qwest::UniversalReward;

    // The stored progress.
    struct SaveLoadAchievmentStruct {
        SaveLoadAchievmentStruct() = default;
        SaveLoadAchievmentStruct(bool complite, int counter, int target)
            : isDone(complite), achiveCounter(counter), achiveTarget(target) {}

        bool isDone = false;
        int achiveCounter = 0;
        int achiveTarget = 0;

        static void Reflect(engine::TypeBuilder<SaveLoadAchievmentStruct>& type);
    };

    static constexpr const char* DefaultName = "NoNameAchievment";
    // The reward panel's header for an achievement.
    static constexpr const char* RewardHeader = "成就解锁";

    // Called by the hub at start-up, before the load: the kind's fresh state.
    virtual void Init();
    virtual void SaveAchiev();
    virtual void LoadAchiev();
    // The kind's condition is met: done, out of the hub's active list, saved, shown, sounded
    // and paid.
    virtual void AchievComplite();

    void PlayerDeadEvent(DethType) override {}
    void NpcKilledEvent(const engine::Vector3&, Faction, HitEntity*, HitEntity*) override {}
    void PickedQwestItemEvent(const engine::Vector3&, QwestPickupType, BaseTask*) override {}
    void PointReachedEvent(const engine::Vector3&, BaseTask*) override {}
    void PointReachedByVehicleEvent(const engine::Vector3&, BaseTask*, DrivableVehicle*) override {}
    void GetIntoVehicleEvent(DrivableVehicle*) override {}
    void GetOutVehicleEvent(DrivableVehicle*) override {}
    void PickUpCollectionEvent(const std::string&) override {}
    void GetLevelEvent(int) override {}
    void GetShopEvent() override {}
    // The hub does not route purchases of items to achievements.
    void BuyItemEvent(GameItem*) final {}
    void EquipItemEvent(int) override {}
    void VehicleDrawingEvent(DrivableVehicle*) override {}
    void PlayerLeaveZoneEvent(const engine::Vector3&, BaseTask*) override {}

    [[nodiscard]] bool IsDone() const { return achiveParams.isDone; }

    std::string achievementName = DefaultName;
    std::string achievementDiscription = DefaultName;
    std::shared_ptr<engine::Sprite> achievementPicture;
    SaveLoadAchievmentStruct achiveParams;
    // Paid on completion; none pays nothing and shows no reward panel.
    std::shared_ptr<UniversalReward> Rewards;

protected:
    // Only the kinds are placed.
    Achievement() = default;
    Achievement(const Achievement&) = default;
};
