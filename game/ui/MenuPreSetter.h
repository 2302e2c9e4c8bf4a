#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
}

class MenuPanelManager;

// Chooses the menu's first panel: the levels when the game asked for them on its way back.
class MenuPreSetter : public engine::Component {
public:
    // Runs the time again; with the menu state Levels makes LevelsPanel the manager's first
    // panel and clears the state.
    void Awake() override;

    engine::Ptr<::MenuPanelManager> MenuPanelManager;
    engine::Ptr<engine::Animator> LevelsPanel;
};
