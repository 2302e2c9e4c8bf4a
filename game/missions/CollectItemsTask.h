#pragma once

#include "engine/core/Ptr.h"
#include "game/core/Faction.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestPickupType.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent::Qwest {

// Collect items: every kill of TargetFaction drops a quest item of PickupType near the
// victim; picking InitialCountToCollect of this task's items moves the quest on, the player's
// death starts the count again and falls back.
class CollectItemsTask : public BaseTask {
public:
    using Faction = Game::Character::CharacterController::Faction;

    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void NpcKilledEvent(const engine::Vector3& position, Faction npcFaction, HitEntity* victim,
                        HitEntity* killer) override;
    void PickedQwestItemEvent(const engine::Vector3& position, QwestPickupType pickupType,
                              BaseTask* relatedTask) override;
    void PlayerDeadEvent(DethType type) override;
    [[nodiscard]] std::string TaskStatus() const override;

    int InitialCountToCollect = 0;
    QwestPickupType PickupType = QwestPickupType::Phone;
    Faction TargetFaction = Faction{};
    int MarksCount = 3;
    std::string MarksTypeNPC = "Kill";
    std::string MarksTypePickUp = "Pickup";

    [[nodiscard]] int ItemsCollected() const { return itemsCollected; }

    static void Reflect(engine::TypeBuilder<CollectItemsTask>& type);

private:
    void DropItem(const engine::Vector3& position);
    void StopSearch();

    int itemsCollected = 0;
    engine::Ptr<engine::GameObject> searchGo;
};

} // namespace Game::GlobalComponent::Qwest
