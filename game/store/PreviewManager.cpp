#include "game/store/PreviewManager.h"

#include "engine/scene/World.h"
#include "game/shop/GameItem.h"

PreviewManager* PreviewManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<PreviewManager>(true);
    }
    return instance.get();
}

void PreviewManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void PreviewManager::ShowItem(GameItem* item, bool withoutItem) {
    shownItem = item;
    withoutShownItem = withoutItem;
}
