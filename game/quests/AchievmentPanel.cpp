/*
 * Borrows a pooled line for each of the hub's achievements when the panel is enabled and gives
 * them back when it is disabled. The items list links the two: it holds what has to be returned.
 */
#include "game/quests/AchievmentPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/PoolManager.h"
#include "game/quests/Achievement.h"
#include "game/quests/AchievementPanelItem.h"
#include "game/quests/GameEventManager.h"

void AchievmentPanel::OnEnable() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub == nullptr || !achievItemPrefab) {
        return;
    }
    for (const engine::Ptr<Achievement>& achievement : hub->AllAchievements()) {
        if (!achievement) {
            continue;
        }
        AchievementPanelItem* item = PoolManager::Instance().GetFromPool(achievItemPrefab.get());
        if (item == nullptr) {
            continue;
        }
        item->transform()->SetParent(achievHolder.get(), false);
        // A pooled line may still carry a scale from earlier use.
        item->transform()->SetLocalScale(engine::Vector3::one);
        item->Init(*achievement);
        items.emplace_back(item);
    }
}

void AchievmentPanel::OnDisable() {
    for (const engine::Ptr<AchievementPanelItem>& item : items) {
        if (item) {
            PoolManager::Instance().ReturnToPool(item->gameObject());
        }
    }
    // Emptied so that the next disable does not return the same lines twice.
    items.clear();
}
