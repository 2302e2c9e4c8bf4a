/*
 * Provides shared access to one panel manager and empties its content container when ShowInfo is
 * called.
 */
#include "game/ui/BonusInfoPanelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"

#include <vector>

// Searches the scene when no instance is set, so callers need not wait for Awake.
BonusInfoPanelManager* BonusInfoPanelManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<BonusInfoPanelManager>();
    }
    return instance.get();
}

void BonusInfoPanelManager::Awake() {
    // The first instance registered is kept while it exists.
    if (!instance) {
        instance = this;
    }
}

void BonusInfoPanelManager::ShowInfo(
    const std::map<std::string, std::shared_ptr<engine::Sprite>>& /*info*/, bool /*isAvailable*/) {
    if (!ContentContainer) {
        return;
    }
    // Children are gathered before any is destroyed, so the index walk can't be upset by removals.
    std::vector<engine::GameObject*> children;
    engine::Transform* container = ContentContainer->transform();
    for (int i = 0; i < container->childCount(); ++i) {
        children.push_back(container->GetChild(i)->gameObject());
    }
    for (engine::GameObject* child : children) {
        engine::Object::Destroy(child);
    }
}
