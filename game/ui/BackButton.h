#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Button;
}

// Lets the device's back key (Escape) press the button on its object.
class BackButton : public engine::Component {
public:
    // True at start; kept with the world so that each run starts with it on. Modal panels
    // (the consent screen, the tutorial) turn it off while they are up.
    [[nodiscard]] static bool BackButtonsActive();
    static void ChangeBackButtonsStatus(bool active);

    void Awake() override;
    void Update() override;

private:
    engine::Ptr<engine::ui::Button> _button;
};
