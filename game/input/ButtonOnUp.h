#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystemHandlers.h"

// Raises its events when a pointer goes up on the object; HUD buttons bind the registry's
// ButtonHandler.SetUpState here. A button hidden while a finger holds it never sees that
// finger go up, so hiding a held button raises them too: the virtual button is not left
// pressed.
class ButtonOnUp : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    engine::ui::Event<> OnUpEvents;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    bool held = false;
};
