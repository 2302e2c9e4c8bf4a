#pragma once

#include "engine/core/Ptr.h"
#include "game/quests/BaseTask.h"
#include "game/shop/GameItem.h"

namespace Game::GlobalComponent::Qwest {

// Buy an item: a one-time item already bought skips the task; otherwise the player may be
// handed its price first (AddMoneyBeforeStartTask, in gems when InGems) and the shop guide
// points the way; buying the item moves the quest on. A failed task takes the handout back,
// as far as the balance goes.
class BuyGameItemTask : public BaseTask {
public:
    void TaskStart() override;
    void Failed() override;
    void BuyItemEvent(GameItem* item) override;

    int ItemID = 0;
    int AddMoneyBeforeStartTask = 0;
    bool InGems = false;

    [[nodiscard]] GameItem* TargetItem() const { return targetItem.get(); }

    static void Reflect(engine::TypeBuilder<BuyGameItemTask>& type);

private:
    engine::Ptr<GameItem> targetItem;
    // What this start handed out and a failure takes back.
    int givenAmount = 0;
};

} // namespace Game::GlobalComponent::Qwest
