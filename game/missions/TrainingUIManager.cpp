/*
 * Finds the scene's tutorial UI on demand, records the active flags of the canvas's children on
 * waking, and shows a state by disabling the canvas images and activating the elements of each
 * group for that state.
 */
#include "game/missions/TrainingUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Game::GlobalComponent::Training {

TrainingUIManager* TrainingUIManager::Instance() {
    // The manager found is kept, so the scene is searched only while none is held.
    if (!instance) {
        instance = engine::FindObjectOfType<TrainingUIManager>();
    }
    return instance.get();
}

void TrainingUIManager::Awake() {
    recordedObjects.clear();
    const engine::Canvas* canvas = Canvas.get();
    if (canvas == nullptr) {
        return;
    }
    for (engine::Transform* child : canvas->GetComponentsInChildren<engine::Transform>(true)) {
        recordedObjects.push_back({child->gameObject(), child->gameObject()->activeSelf()});
    }
}

void TrainingUIManager::StartTrainig(StateUI state) {
    const engine::Canvas* canvas = Canvas.get();
    if (canvas == nullptr) {
        return;
    }
    for (engine::ui::Image* image : canvas->GetComponentsInChildren<engine::ui::Image>(true)) {
        image->SetEnabled(false);
    }
    for (const UIGroup& group : UIGroups) {
        if (group.State != state) {
            continue;
        }
        for (const engine::Ptr<engine::GameObject>& element : group.UIElement) {
            if (!element) {
                continue;
            }
            // An object is active in the hierarchy only when its ancestors are too, so the walk
            // goes up to the root.
            for (engine::Transform* t = element->transform(); t != nullptr; t = t->parent()) {
                t->gameObject()->SetActive(true);
            }
        }
    }
}

} // namespace Game::GlobalComponent::Training
