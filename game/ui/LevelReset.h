#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystemHandlers.h"

// On a UI element: a click starts the active scene over, loaded in the background.
class LevelReset : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override;
};
