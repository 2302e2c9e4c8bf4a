/*
 * Switches between sub-panels by index, closing the old one before opening the new one so that
 * their handlers never overlap. The index starts at 0, so a first request for 0 changes nothing
 * and that sub-panel has to be active already.
 */
#include "game/input/SubPanelsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

void SubPanelsController::OnOpen(int index) {
    if (index == currentPanelIndex) {
        return;
    }
    if (index < 0) {
        // Rejected before anything changes, so the current sub-panel keeps its controls.
        engine::Log::Error("SubPanelsController: no sub-panel " + std::to_string(index));
        return;
    }
    if (index >= static_cast<int>(ControlPanels.size())) {
        return;
    }
    if (currentPanelIndex >= 0 && currentPanelIndex < static_cast<int>(ControlPanels.size())) {
        if (engine::GameObject* current = ControlPanels[currentPanelIndex].get()) {
            current->SetActive(false);
            CheckControlPanel(current, false);
        }
    }
    if (engine::GameObject* next = ControlPanels[index].get()) {
        next->SetActive(true);
        CheckControlPanel(next, true);
    }
    // Stored even when the entry at this index is null; the next switch then finds nothing to
    // close.
    currentPanelIndex = index;
}

void SubPanelsController::CheckControlPanel(engine::GameObject* panel, bool open) {
    if (panel == nullptr) {
        return;
    }
    // The lookup is by the base type, so the override of whichever panel class is attached runs.
    if (auto* control = panel->GetComponent<ControlPanel>()) {
        if (open) {
            control->OnOpen();
        } else {
            control->OnClose();
        }
    }
}
