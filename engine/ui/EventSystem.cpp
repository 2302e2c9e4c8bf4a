/*
 * Gathers and orders raycast hits, keeps the selected object and hands each frame to the input
 * module on its own object. Process finds or adds that module and passes itself in; RaycastAll
 * collects hits from the UI system's enabled raycasters and sorts them top-most first. Enabling
 * and disabling add this object to the UI system and remove it, and the current event system is
 * looked up there.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {

// Orders two hits, true when a belongs in front. The first criterion that differs decides, and
// higher wins except for distance and index, where lower does.
bool HitsFirst(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* moduleA = a.module.get();
    const BaseRaycaster* moduleB = b.module.get();
    // Camera depth and raycaster priorities matter only between different raycasters; hits from
    // the same one go straight to the per-hit fields. If either raycaster has no camera, depth is
    // skipped and the sort order priority decides.
    if (moduleA != moduleB && moduleA != nullptr && moduleB != nullptr) {
        const Camera* cameraA = moduleA->eventCamera();
        const Camera* cameraB = moduleB->eventCamera();
        if (cameraA != nullptr && cameraB != nullptr && cameraA->depth() != cameraB->depth()) {
            return cameraA->depth() > cameraB->depth();
        }
        if (moduleA->sortOrderPriority() != moduleB->sortOrderPriority()) {
            return moduleA->sortOrderPriority() > moduleB->sortOrderPriority();
        }
        if (moduleA->renderOrderPriority() != moduleB->renderOrderPriority()) {
            return moduleA->renderOrderPriority() > moduleB->renderOrderPriority();
        }
    }
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer > b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) {
        return a.depth > b.depth;
    }
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.index < b.index;
}

} // namespace

EventSystem* EventSystem::current() {
    UISystem* ui = UISystem::Current();
    return ui != nullptr ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // OnDeselect and OnSelect run while this flag is set, so a handler that tries to select
    // something else gets an error and the outer selection carries on undisturbed.
    if (selecting_) {
        Log::Error("Attempting to select " + (selected ? selected->name() : std::string("null")) +
                   " while already selecting an object.");
        return;
    }
    selecting_ = true;
    if (selected != currentSelected_.get()) {
        // The old object hears of its deselection while it is still the current one; by the time
        // OnSelect runs, the new object is already stored.
        ExecuteEvents::Execute(currentSelected_.get(), eventData, &IDeselectHandler::OnDeselect);
        currentSelected_ = selected;
        ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    }
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Being const, this doesn't add a module as currentInputModule does; without one the answer is
    // false.
    const auto* module = GetComponent<StandaloneInputModule>();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return;
    }
    for (BaseRaycaster* raycaster : ui->raycasters()) {
        if (raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    // A stable sort keeps hits that tie on everything, index included, in the order the raycasters
    // delivered them.
    std::stable_sort(results.begin(), results.end(), HitsFirst);
}

StandaloneInputModule* EventSystem::currentInputModule() {
    auto* module = GetComponent<StandaloneInputModule>();
    if (module == nullptr) {
        module = gameObject()->AddComponent<StandaloneInputModule>();
    }
    return module;
}

void EventSystem::Process() {
    StandaloneInputModule* module = currentInputModule();
    if (module != nullptr && module->isActiveAndEnabled()) {
        module->Process(*this);
    }
}

void EventSystem::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddEventSystem(this);
    }
}

void EventSystem::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveEventSystem(this);
    }
}

void EventSystem::Start() {
    // A selection made before Start is kept rather than replaced by the configured first object.
    if (firstSelectedGameObject != nullptr && currentSelected_ == nullptr) {
        SetSelectedGameObject(firstSelectedGameObject.get());
    }
}

} // namespace engine
