#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystemHandlers.h"

// Raises its events when a pointer goes down on the object; HUD buttons bind the registry's
// ButtonHandler.SetDownState here.
class ButtonOnDown : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::ui::Event<> OnDownEvents;

    void OnPointerDown(engine::PointerEventData& eventData) override;
};
