/*
 * Maps each ControlsType to its panel and moves the HUD from one panel to another. Awake fills the
 * map and finds the start panel; after that SwitchPanel looks the wanted panel up, closes the old
 * one, lets the menu switcher open the new one's animator, and then notifies the new panel. The
 * active panel pointer is the shared state that decides whether a switch is needed and which panel
 * gets OnClose.
 */
#include "game/input/ControlsPanelManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/input/ControlPanel.h"
#include "game/input/SubPanel.h"
#include "game/input/SubPanelsController.h"
#include "game/ui/MenuPanelManager.h"

#include <stdexcept>
#include <string>

engine::Ptr<ControlsPanelManager> ControlsPanelManager::instance;

ControlsPanelManager* ControlsPanelManager::Instance() {
    if (!instance) {
        if (engine::GameObject* node = engine::GameObject::Find("UI/Canvas/Game/Controls")) {
            instance = node->GetComponent<ControlsPanelManager>();
        }
    }
    return instance.get();
}

// The map is filled before the start panel is opened, so a switch requested from its OnOpen can
// already find its target. The start panel gets OnOpen directly, without passing through
// SwitchPanel.
void ControlsPanelManager::Awake() {
    instance = this;
    SetUpPanels();
    activePanel = GetControlPanel(PanelManager());
    if (activePanel) {
        activePanel->OnOpen();
    }
}

MenuPanelManager* ControlsPanelManager::PanelManager() {
    if (!panelManager) {
        panelManager = GetComponent<MenuPanelManager>();
    }
    return panelManager.get();
}

void ControlsPanelManager::SetUpPanels() {
    panels.clear();
    for (ControlPanel* panel : GetComponentsInChildren<ControlPanel>(true)) {
        // A sub-panel is a ControlPanel too, so the child search returns it; it is left out here
        // so that it takes no key of its own.
        if (dynamic_cast<SubPanel*>(panel) != nullptr) {
            continue;
        }
        const auto [place, added] = panels.emplace(panel->GetPanelType(), panel);
        if (!added) {
            // A scene error: the set-up stops here, and the panels after this one stay out.
            throw std::invalid_argument("ControlsPanelManager: " + panel->gameObject()->name() +
                                        " has the ControlsType " +
                                        std::string(engine::EnumName(panel->GetPanelType())) +
                                        " of " + place->second->gameObject()->name());
        }
    }
}

// Follows FirstOpen from manager to manager until an object carries a ControlPanel. For example,
// if the first manager opens an object that has only a MenuPanelManager, and that one opens an
// object with a ControlPanel, the second object's panel is returned.
ControlPanel* ControlsPanelManager::GetControlPanel(MenuPanelManager* manager) {
    engine::GameObject* open = nullptr;
    while (manager != nullptr) {
        engine::Animator* first = manager->FirstOpen.get();
        open = first != nullptr ? first->gameObject() : nullptr;
        if (open == nullptr) {
            break;
        }
        if (auto* panel = open->GetComponent<ControlPanel>()) {
            return panel;
        }
        manager = open->GetComponent<MenuPanelManager>();
    }
    engine::Log::Info("Check " + (open != nullptr ? open->name() : gameObject()->name()) +
                      " for a ControlPanel or MenuPanelManager component");
    throw std::invalid_argument("Can't find ControlPanel component or MenuPanelManager");
}

engine::Transform* ControlsPanelManager::GetControlPanel(::ControlsType type) {
    SetUpPanels();
    // A type missing from the map makes at() throw std::out_of_range; the check below gives the
    // same exception type for an entry whose pointer is empty.
    ControlPanel* panel = panels.at(type).get();
    if (panel == nullptr) {
        throw std::out_of_range("ControlsPanelManager: no panel for this ControlsType");
    }
    return panel->transform();
}

void ControlsPanelManager::SwitchPanel(::ControlsType type) {
    const auto found = panels.find(type);
    if (found == panels.end()) {
        return;
    }
    ControlPanel* next = found->second.get();
    if (next == nullptr || next == activePanel.get()) {
        return;
    }
    if (ControlPanel* current = activePanel.get()) {
        current->OnClose();
    }
    if (MenuPanelManager* menu = PanelManager()) {
        menu->OpenPanel(next->GetPanelAnimator());
    }
    // The active panel changes only after OnOpen returns, so code called from OnOpen still sees
    // the previous panel in ActivePanel().
    next->OnOpen();
    activePanel = next;
}

void ControlsPanelManager::SwitchSubPanel(::ControlsType type, int subPanelIndex) {
    SwitchPanel(type);
    // The cast is made on whatever panel is active after the switch. Asking for the type already
    // shown therefore still selects the sub-panel, although SwitchPanel returned early.
    if (auto* controller = dynamic_cast<SubPanelsController*>(activePanel.get())) {
        controller->OnOpen(subPanelIndex);
    }
}
