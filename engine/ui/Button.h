#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// Raises onClick when clicked with the left button (or submitted) while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = Event<>;

    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void RegisterMethods(MethodTable& table);

private:
    void Press();
};

} // namespace engine::ui
