#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/quests/IEvent.h"

#include <memory>
#include <string>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// A quest's step: it waits for its notifications while it is its quest's current task and
// ends itself by moving the quest on (NextTask), back (PrevTask) or elsewhere. This base waits
// for nothing; the kinds override the handlers, which do nothing here. The public fields are
// the quest text's; the target (its trigger's transform) and the owning quest are run-time.
class BaseTask : public IEvent {
public:
    ~BaseTask() override = default;

    // Plays the start dialog and shows the short text in the task panel.
    virtual void TaskStart();
    virtual void Init(Qwest* qwest);
    // Plays the end dialog, closes the task panel and forgets the target.
    virtual void Finished();
    // Closes the task panel and forgets the target.
    virtual void Failed();
    [[nodiscard]] virtual std::string TaskStatus() const { return TaskText; }
    [[nodiscard]] virtual engine::Transform* TaskTarget() const { return Target.get(); }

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
    void BuyItemEvent(GameItem*) override {}
    void EquipItemEvent(int) override {}
    void VehicleDrawingEvent(DrivableVehicle*) override {}
    void PlayerLeaveZoneEvent(const engine::Vector3&, BaseTask*) override {}

    [[nodiscard]] Qwest* GetQwest() const { return CurrentQwest; }

    std::string TaskText;
    // A null next task means the quest is done.
    std::weak_ptr<BaseTask> NextTask;
    std::weak_ptr<BaseTask> PrevTask;
    // Seconds added to a timed quest's countdown when this task starts.
    float AdditionalTimer = 0.0f;
    std::string DialogData;
    std::string EndDialogData;
    std::string shotTaskText;

    static void Reflect(engine::TypeBuilder<BaseTask>& type);

protected:
    // The quest moves on to the next task.
    void MoveToNext();
    // The quest falls back to the previous task; with none it fails (it is offered again).
    void FallBack();

    engine::Ptr<engine::Transform> Target;
    // The quest that owns this task, which outlives it.
    Qwest* CurrentQwest = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
