/*
 * Runs a quest task of killing NPCs and picking up what they drop. TaskStart resets the count and
 * starts two marker searches on one helper object, one for items and one for NPCs. A matching kill
 * leads to DropItem, which tags the pooled item with this task; the pickup event checks that tag
 * before counting. Finished and Failed both destroy the helper object through StopSearch.
 */
#include "game/missions/CollectItemsTask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/core/PoolManager.h"
#include "game/missions/SearchProcess.h"
#include "game/missions/SearchProcessing.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QuestPickUp.h"

#include <memory>
#include <utility>

namespace Game::GlobalComponent::Qwest {

void CollectItemsTask::TaskStart() {
    BaseTask::TaskStart();
    itemsCollected = 0;
    // A task started again may still hold the search object of its earlier run; without this, that
    // object would stay behind beside the new one.
    StopSearch();
    searchGo = engine::GameObject::Create("SearchProcessing_CollectItemsTask");
    // The items to pick up and the NPCs whose kill drops one.
    auto items = std::make_unique<SearchProcess<QuestPickUp>>(
        [type = PickupType](const QuestPickUp& item) { return item.type == type; });
    // Both searches get the full MarksCount, not a share of it.
    items->countMarks = MarksCount;
    items->markType = MarksTypePickUp;
    auto npcs = std::make_unique<SearchProcess<HumanoidStatusNPC>>(
        [faction = TargetFaction](const HumanoidStatusNPC& npc) { return npc.Faction == faction; });
    npcs->countMarks = MarksCount;
    npcs->markType = MarksTypeNPC;
    SearchProcessing::Start(*searchGo, std::move(items));
    SearchProcessing::Start(*searchGo, std::move(npcs));
}

void CollectItemsTask::NpcKilledEvent(const engine::Vector3& position, Faction npcFaction,
                                      HitEntity*, HitEntity*) {
    if (npcFaction == TargetFaction) {
        DropItem(position);
    }
}

void CollectItemsTask::DropItem(const engine::Vector3& position) {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    QuestPickUp* prefab = nullptr;
    if (hub != nullptr) {
        for (const auto& candidate : hub->questPickUps) {
            // The first template of the right type wins; empty slots in the list are passed over.
            if (candidate && candidate->type == PickupType) {
                prefab = candidate.get();
                break;
            }
        }
    }
    if (prefab == nullptr) {
        engine::Log::Error("CollectItemsTask: no quest item template of its type");
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    QuestPickUp* item = pools.GetFromPool(prefab);
    // Registered for each item taken, so DeInit runs before the item goes back to the pool,
    // whatever causes the return.
    pools.AddBeforeReturnEvent(item, [held = engine::Ptr<QuestPickUp>(item)](engine::GameObject*) {
        if (QuestPickUp* returned = held.get()) {
            returned->DeInit();
        }
    });
    item->transform()->SetParent(hub->transform());
    // PickedQwestItemEvent compares this with itself; without it the pickup wouldn't count.
    item->RelatedTask = this;
    // Scatters drops within one unit of the victim on the ground plane: the circle's y becomes
    // world z, so an offset of (0.6, -0.8) moves the item 0.6 along x and -0.8 along z. Height
    // comes from QuestItemSpawnY.
    const engine::Vector2 offset = engine::Random::insideUnitCircle();
    item->transform()->SetPosition(
        position + engine::Vector3(offset.x, QuestPickUp::QuestItemSpawnY, offset.y));
}

void CollectItemsTask::PickedQwestItemEvent(const engine::Vector3&, QwestPickupType pickupType,
                                            BaseTask* relatedTask) {
    if (relatedTask != this || pickupType != PickupType) {
        return;
    }
    ++itemsCollected;
    // Tested only on a pickup, so a required count of 0 still needs one item.
    if (itemsCollected >= InitialCountToCollect) {
        MoveToNext();
    }
}

void CollectItemsTask::PlayerDeadEvent(DethType) {
    // A player with 2 of 3 items starts over at 0.
    itemsCollected = 0;
    FallBack();
}

std::string CollectItemsTask::TaskStatus() const {
    // With 2 of 5 collected, the second line reads "Item collected 2/5".
    return TaskText + "\nItem collected " + std::to_string(itemsCollected) + "/" +
           std::to_string(InitialCountToCollect);
}

void CollectItemsTask::Finished() {
    StopSearch();
    BaseTask::Finished();
}

void CollectItemsTask::Failed() {
    StopSearch();
    BaseTask::Failed();
}

void CollectItemsTask::StopSearch() {
    if (engine::GameObject* search = searchGo.get()) {
        engine::GameObject::Destroy(search);
    }
    searchGo = nullptr;
}

void CollectItemsTask::Reflect(engine::TypeBuilder<CollectItemsTask>& type) {
    // The running count and the search object aren't registered; TaskStart sets both afresh.
    type.Name("Game.GlobalComponent.Qwest.CollectItemsTask")
        .Base<BaseTask>()
        .Field("InitialCountToCollect", &CollectItemsTask::InitialCountToCollect)
        .Field("PickupType", &CollectItemsTask::PickupType)
        .Field("TargetFaction", &CollectItemsTask::TargetFaction)
        .Field("MarksCount", &CollectItemsTask::MarksCount)
        .Field("MarksTypeNPC", &CollectItemsTask::MarksTypeNPC)
        .Field("MarksTypePickUp", &CollectItemsTask::MarksTypePickUp);
}

} // namespace Game::GlobalComponent::Qwest
