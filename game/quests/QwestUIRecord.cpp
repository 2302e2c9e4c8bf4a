/*
 * Carries out the two buttons of a quest line. Both handlers are registered by name, lock the weak
 * quest reference and do nothing when the quest is gone. They act through the hub, then bring the
 * task panel and the list up to date.
 */
#include "game/quests/QwestUIRecord.h"

#include "game/quests/BaseTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestPanelManager.h"
#include "game/quests/QwestTimerManager.h"
#include "game/quests/TaskPanelManager.h"

namespace Game::GlobalComponent::Qwest {

void QwestUIRecord::RegisterMethods(engine::MethodTable& table) {
    table.Add("RecordClick", &QwestUIRecord::RecordClick);
    table.Add("CancelQwest", &QwestUIRecord::CancelQwest);
}

void QwestUIRecord::RecordClick() {
    const std::shared_ptr<Game::GlobalComponent::Qwest::Qwest> chosen = Qwest.lock();
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (!chosen || hub == nullptr || hub->MassacreTaskActive) {
        return;
    }
    hub->MarkedQwest = chosen;
    hub->RefreshQwestArrow();
    if (TaskPanelManager* panel = TaskPanelManager::InstanceOrNull()) {
        BaseTask* task = chosen->GetCurrentTask();
        // A quest without a current task passes an empty text, which the panel shows or ignores
        // according to ShowEmptyTaskText.
        panel->ShowTaskText(task != nullptr ? task->shotTaskText : std::string());
    }
    RefreshList();
}

void QwestUIRecord::CancelQwest() {
    // The lock keeps the quest alive through the calls below, even if its other owners let go of
    // it.
    const std::shared_ptr<Game::GlobalComponent::Qwest::Qwest> cancelled = Qwest.lock();
    if (!cancelled) {
        return;
    }
    if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
        // Comes before the hub's call, so the timer no longer holds a raw pointer to the quest
        // when that quest fails.
        timer->QwestCanceled(cancelled.get());
    }
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->QwestFailed(cancelled.get());
    }
    if (TaskPanelManager* panel = TaskPanelManager::InstanceOrNull()) {
        // Reads the hub's marked quest, so it has to follow the hub's handling of the failure.
        panel->RefreshTaskText();
    }
    RefreshList();
}

void QwestUIRecord::RefreshList() {
    // The line shows what it did at once, not only the next time the list opens.
    if (QwestPanelManager* list = GetComponentInParent<QwestPanelManager>()) {
        list->Refresh();
    }
}

} // namespace Game::GlobalComponent::Qwest
