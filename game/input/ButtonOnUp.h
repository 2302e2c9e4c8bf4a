#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystemHandlers.h"

// Raises its events when a pointer goes up on the object; HUD buttons bind the registry's
// ButtonHandler.SetUpState here.
class ButtonOnUp : public engine::Component, public engine::IPointerUpHandler {
public:
    engine::ui::Event<> OnUpEvents;

    void OnPointerUp(engine::PointerEventData& eventData) override;
};
