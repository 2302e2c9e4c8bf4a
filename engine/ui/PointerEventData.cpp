/*
 * Resolves what an event refers to at the moment it is asked: the selection comes from the event
 * system, and the cameras come from the raycasters stored in the hit results. Each lookup gives
 * null when its source is gone.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const {
    return eventSystem_.get();
}

GameObject* BaseEventData::selectedObject() const {
    const EventSystem* system = eventSystem();
    return system != nullptr ? system->currentSelectedGameObject() : nullptr;
}

void PointerEventData::SetPointerPress(GameObject* object) {
    // Setting the same object again must not overwrite the previous press with the current one.
    if (pointerPress_.get() == object) {
        return;
    }
    lastPress_ = pointerPress_;
    pointerPress_ = object;
}

Camera* PointerEventData::enterEventCamera() const {
    const BaseRaycaster* module = pointerCurrentRaycast.module.get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    const BaseRaycaster* module = pointerPressRaycast.module.get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

} // namespace engine
