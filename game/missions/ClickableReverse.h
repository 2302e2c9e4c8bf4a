#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class GraphicRaycaster;
}

namespace Game::GlobalComponent::Training {

// On the hint panel: the panel takes every touch, so each pointer event it gets is sent on
// to the components under the pointer (found by the canvas's raycaster), as if the panel
// were not there. Presses and drags sent on are remembered, so that a finger that leaves
// the panel, or a panel that goes away, still releases what it pressed and ends what it
// dragged.
class ClickableReverse : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler,
                         public engine::IPointerExitHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    engine::Ptr<engine::ui::GraphicRaycaster> RootRaycaster;

    // A component the event was sent on to, with a copy of the event it got last.
    struct Sent {
        engine::Ptr<engine::Component> handler;
        engine::PointerEventData eventData;
    };

private:
    // Every enabled component implementing H on the objects under the pointer, this panel's
    // own object left out.
    template <class H>
    std::vector<engine::Ptr<engine::Component>>
    HandlersUnder(const engine::PointerEventData& eventData) const;
    static void ReleaseAll(std::vector<Sent> pressed);
    static void EndAllDrags(std::vector<Sent> dragged);

    std::vector<Sent> pressedObjects;
    std::vector<Sent> draggedObjects;
};

} // namespace Game::GlobalComponent::Training
