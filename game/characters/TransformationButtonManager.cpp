/*
 * Caches the button's manager and searches the scene only while the cache is empty; Awake
 * overwrites the cache, so the last manager to wake is the one returned.
 */
#include "game/characters/TransformationButtonManager.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"

TransformationButtonManager* TransformationButtonManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<TransformationButtonManager>();
    }
    return instance.get();
}

void TransformationButtonManager::Awake() {
    instance = this;
}

void TransformationButtonManager::ChangeSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::ui::Image* image = ButtonImage.get()) {
        image->SetSprite(sprite);
    }
}
