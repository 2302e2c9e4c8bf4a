#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/ui/EventSystemHandlers.h"

#include <string>
#include <vector>

namespace engine {
class ButtonHandler;
}
class JoyPad;
class TouchPad;

// The fire area: while it is held, the pad replaces the look pad (the same finger steers the
// look) and the buttons of `InputButtons` are held. The look pad is always switched off
// before the pad is switched on, and the other way round, so the look names they share are
// never registered twice.
class LookControlsSwitcher : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    // The look pad (else the first below the parent), the pad (else the one on this object)
    // and the registry's button component (else the one on this object).
    engine::Ptr<::TouchPad> TouchPad;
    engine::Ptr<::JoyPad> JoyPad;
    engine::Ptr<engine::ButtonHandler> buttonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Back to looking: pad off, look pad on, pad at rest, buttons released.
    void ResertLookControlsSwitcher();
};
