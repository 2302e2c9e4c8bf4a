#pragma once

#include "engine/core/Component.h"

// Lets the device's back key press a button. For now only the switch that holds every back
// button while a modal panel is up; the key handling comes with the menus.
class BackButton : public engine::Component {
public:
    // True at start; kept with the world so that each run starts with it on.
    [[nodiscard]] static bool BackButtonsActive();
    static void SetBackButtonsActive(bool active);
};
