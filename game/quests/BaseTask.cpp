/*
 * Gives quest steps their common start, end and transitions. The owning quest is set by Init, and
 * until then MoveToNext and FallBack do nothing. TaskStart and Finished play the dialogs and open
 * and close the task panel; the transitions just ask the quest to move or fail and do not call
 * Finished or Failed themselves.
 */
#include "game/quests/BaseTask.h"

#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"
#include "game/quests/TaskPanelManager.h"

namespace Game::GlobalComponent::Qwest {

void BaseTask::TaskStart() {
    Qwest::StartSelectedDialog(DialogData);
    if (TaskPanelManager* panel = TaskPanelManager::InstanceOrNull()) {
        panel->ShowTaskText(shotTaskText);
    }
}

void BaseTask::Init(Qwest* qwest) {
    CurrentQwest = qwest;
}

void BaseTask::Finished() {
    Qwest::StartSelectedDialog(EndDialogData);
    if (TaskPanelManager* panel = TaskPanelManager::InstanceOrNull()) {
        panel->CloseTaskPanel();
    }
    Target = nullptr;
}

void BaseTask::Failed() {
    if (TaskPanelManager* panel = TaskPanelManager::InstanceOrNull()) {
        panel->CloseTaskPanel();
    }
    Target = nullptr;
}

void BaseTask::MoveToNext() {
    // NextTask is weak, so an unset or expired one reaches the quest as null, which means the
    // quest is done.
    if (CurrentQwest != nullptr) {
        CurrentQwest->MoveToTask(NextTask.lock().get());
    }
}

void BaseTask::FallBack() {
    if (CurrentQwest == nullptr) {
        return;
    }
    // The locked pointer keeps the previous task alive for the length of the call.
    if (const std::shared_ptr<BaseTask> previous = PrevTask.lock()) {
        CurrentQwest->MoveToTask(previous.get());
        return;
    }
    // Nothing to fall back to: the quest fails rather than pay for a task never done.
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->QwestFailed(CurrentQwest);
    }
}

void BaseTask::Reflect(engine::TypeBuilder<BaseTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.BaseTask")
        .Field("TaskText", &BaseTask::TaskText)
        .Field("NextTask", &BaseTask::NextTask)
        .Field("PrevTask", &BaseTask::PrevTask)
        .Field("AdditionalTimer", &BaseTask::AdditionalTimer)
        .Field("DialogData", &BaseTask::DialogData)
        .Field("EndDialogData", &BaseTask::EndDialogData)
        .Field("shotTaskText", &BaseTask::shotTaskText);
}

} // namespace Game::GlobalComponent::Qwest
