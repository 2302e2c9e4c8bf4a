/*
 * Puts a task's text on the panel and opens or closes that panel. RefreshTaskText picks the text
 * from the hub's marked quest and ShowTaskText applies it; a caller that already has a text can
 * use ShowTaskText directly.
 */
#include "game/quests/TaskPanelManager.h"

#include "engine/core/GameObject.h"
#include "game/quests/BaseTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/TaskPanel.h"

#include <stdexcept>

namespace Game::GlobalComponent::Qwest {

TaskPanelManager& TaskPanelManager::Instance() {
    if (!instance) {
        throw std::runtime_error("TaskPanelManager is not initialized");
    }
    return *instance;
}

void TaskPanelManager::Awake() {
    instance = this;
}

void TaskPanelManager::ShowTaskText(const std::string& text) {
    TaskPanel* panel = taskPanel.get();
    if (panel == nullptr || (!ShowEmptyTaskText && text.empty())) {
        return;
    }
    // A panel hidden earlier by CloseTaskPanel comes back here, so callers need not open it first.
    if (!panel->gameObject()->activeSelf()) {
        panel->gameObject()->SetActive(true);
    }
    panel->ChangeTaskText(text);
}

void TaskPanelManager::CloseTaskPanel() {
    if (TaskPanel* panel = taskPanel.get()) {
        panel->gameObject()->SetActive(false);
    }
}

void TaskPanelManager::RefreshTaskText() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    BaseTask* task =
        hub != nullptr && hub->MarkedQwest ? hub->MarkedQwest->GetCurrentTask() : nullptr;
    // A marked quest that has no current task closes the panel too.
    if (task != nullptr) {
        ShowTaskText(task->shotTaskText);
    } else {
        CloseTaskPanel();
    }
}

} // namespace Game::GlobalComponent::Qwest
