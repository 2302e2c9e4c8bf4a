#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
}

// The panel switcher of a HUD or menu node: one animated panel is open at a time. So far
// what the control panels need; the menu actions come with the menus.
class MenuPanelManager : public engine::Component {
public:
    // The panel opened first; the control panel manager finds its start panel through it.
    engine::Ptr<engine::Animator> FirstOpen;
    // The animated panel now open.
    engine::Ptr<engine::Animator> currentPanelAnimator;

    // Opens FirstOpen, so that the first switch closes it.
    void Awake() override;

    // Nothing when the panel is the current one; otherwise closes the current panel ("Open"
    // false, object deactivated), activates the new one, sets its "Open" and makes it current.
    void OpenPanel(engine::Animator* panelAnimator);
};
