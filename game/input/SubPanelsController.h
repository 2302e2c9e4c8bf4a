#pragma once

#include "engine/core/Ptr.h"
#include "game/input/ControlPanel.h"

#include <vector>

namespace engine {
class GameObject;
}

// A panel made of sub-panels of which one is active (the character panel: 0 on foot, 1
// flying). Opening it through the manager leaves the sub-panels as they are.
class SubPanelsController : public ControlPanel {
public:
    std::vector<engine::Ptr<engine::GameObject>> ControlPanels;
    int currentPanelIndex = 0;

    void OnOpen() override {}
    // Deactivates and closes the current sub-panel, then activates and opens `index`;
    // nothing for the current index or one out of range.
    void OnOpen(int index);
    void OnOpen(::ControlsType type) { (void)type; }
    // Opens or closes the panel component on `panel`, when it has one.
    static void CheckControlPanel(engine::GameObject* panel, bool open);
};
