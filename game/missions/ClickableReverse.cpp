/*
 * Passes pointer events from a covering panel to the components beneath it. Down, up, click and
 * drag go to what HandlersUnder finds at the pointer, each through Send. Presses and drags are
 * also kept by Remember, with a copy of their event, because the exit, end of drag and disable
 * handlers deliver to those remembered components instead of searching again. The two lists are
 * emptied before their entries are notified.
 */
#include "game/missions/ClickableReverse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RaycastResult.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Game::GlobalComponent::Training {

namespace {

// A handler's own throw is logged and the others still get the event, as the event system
// does it.
template <class H>
void Send(const engine::Ptr<engine::Component>& target, engine::PointerEventData& eventData,
          void (H::*function)(engine::PointerEventData&)) {
    engine::Component* component = target.get();
    // Casts across from the component to the interface. A remembered component that took the press
    // or drag but doesn't implement the matching up or end handler gives null here and is skipped,
    // as is one that is gone.
    auto* handler = dynamic_cast<H*>(component);
    if (handler == nullptr || !component->isActiveAndEnabled()) {
        return;
    }
    try {
        (handler->*function)(eventData);
    } catch (const std::exception& error) {
        engine::Log::Exception(error.what());
    }
}

// One entry a component: a component pressed or dragged again keeps the latest event.
void Remember(std::vector<ClickableReverse::Sent>& sent,
              const engine::Ptr<engine::Component>& handler,
              const engine::PointerEventData& eventData) {
    // This runs after the event was sent, and the handler may have destroyed its own component
    // meanwhile.
    if (!handler) {
        return;
    }
    const auto found = std::find_if(sent.begin(), sent.end(), [&handler](const auto& entry) {
        return entry.handler.get() == handler.get();
    });
    if (found != sent.end()) {
        // Three drag events on one component leave a single entry holding the third event, so it
        // gets one end of drag.
        found->eventData = eventData;
    } else {
        sent.push_back({handler, eventData});
    }
}

} // namespace

template <class H>
std::vector<engine::Ptr<engine::Component>>
ClickableReverse::HandlersUnder(const engine::PointerEventData& eventData) const {
    std::vector<engine::Ptr<engine::Component>> handlers;
    engine::ui::GraphicRaycaster* raycaster = RootRaycaster.get();
    if (raycaster == nullptr) {
        return handlers;
    }
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(eventData, results);
    for (const engine::RaycastResult& result : results) {
        const engine::GameObject* object = result.gameObject.get();
        // The panel implements these same interfaces; sending to its own object would call back
        // into this class and repeat without end.
        if (object == nullptr || object == gameObject() || !object->activeInHierarchy()) {
            continue;
        }
        // One object may carry several matching components, and each of them is added.
        for (const auto& component : object->components()) {
            if (component && component->isActiveAndEnabled() &&
                dynamic_cast<H*>(component.get()) != nullptr) {
                handlers.emplace_back(component.get());
            }
        }
    }
    return handlers;
}

void ClickableReverse::OnPointerDown(engine::PointerEventData& eventData) {
    // Collected first: a handler may switch the panel off, which releases what is pending.
    for (const engine::Ptr<engine::Component>& handler :
         HandlersUnder<engine::IPointerDownHandler>(eventData)) {
        Send(handler, eventData, &engine::IPointerDownHandler::OnPointerDown);
        Remember(pressedObjects, handler, eventData);
    }
    if (!isActiveAndEnabled()) {
        // Gone during the press: nothing would release these later.
        ReleaseAll(std::exchange(pressedObjects, {}));
    }
}

void ClickableReverse::OnPointerUp(engine::PointerEventData& eventData) {
    // Dropped first, as the release is delivered below to what lies under the pointer now. Left in
    // the list, these entries would get a second release on the next exit or disable.
    pressedObjects.clear();
    for (const engine::Ptr<engine::Component>& handler :
         HandlersUnder<engine::IPointerUpHandler>(eventData)) {
        Send(handler, eventData, &engine::IPointerUpHandler::OnPointerUp);
    }
}

void ClickableReverse::OnPointerClick(engine::PointerEventData& eventData) {
    for (const engine::Ptr<engine::Component>& handler :
         HandlersUnder<engine::IPointerClickHandler>(eventData)) {
        Send(handler, eventData, &engine::IPointerClickHandler::OnPointerClick);
    }
}

void ClickableReverse::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    // The exchange empties the member before any handler runs. If a handler disables the panel,
    // OnDisable finds nothing pending and releases nobody twice.
    ReleaseAll(std::exchange(pressedObjects, {}));
}

void ClickableReverse::OnDrag(engine::PointerEventData& eventData) {
    for (const engine::Ptr<engine::Component>& handler :
         HandlersUnder<engine::IDragHandler>(eventData)) {
        Send(handler, eventData, &engine::IDragHandler::OnDrag);
        Remember(draggedObjects, handler, eventData);
    }
    // A handler that disabled the panel has already triggered OnDisable, but Remember has added
    // entries since; they are ended here.
    if (!isActiveAndEnabled()) {
        EndAllDrags(std::exchange(draggedObjects, {}));
    }
}

void ClickableReverse::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    // Goes to the components that received the drag, even if the pointer is no longer over them.
    EndAllDrags(std::exchange(draggedObjects, {}));
}

void ClickableReverse::OnDisable() {
    ReleaseAll(std::exchange(pressedObjects, {}));
    EndAllDrags(std::exchange(draggedObjects, {}));
}

void ClickableReverse::ReleaseAll(std::vector<Sent> pressed) {
    for (Sent& sent : pressed) {
        // Each component gets back the copy stored with its own press, not the event that caused
        // the release.
        Send(sent.handler, sent.eventData, &engine::IPointerUpHandler::OnPointerUp);
    }
}

void ClickableReverse::EndAllDrags(std::vector<Sent> dragged) {
    for (Sent& sent : dragged) {
        Send(sent.handler, sent.eventData, &engine::IEndDragHandler::OnEndDrag);
    }
}

} // namespace Game::GlobalComponent::Training
