/*
 * Drives one quest through its tasks, from the opening dialog to the reward. Init prepares the
 * tasks and starts the first; MoveToTask closes the current one and starts the next, or ends the
 * quest when given null. Complete pays out and reports to the hub last. Timer, log, panel, dialogs
 * and hub are each looked up when needed, and the quest runs on without them.
 */
#include "game/quests/Qwest.h"

#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/ValueTypes.h"
#include "game/quests/BaseTask.h"
#include "game/quests/DialogManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestTimerManager.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"
#include "game/ui/InGameLogManager.h"

#include <cmath>

namespace Game::GlobalComponent::Qwest {

namespace {

void LogMessage(MessageType type, const std::string& text) {
    if (InGameLogManager* log = InGameLogManager::InstanceOrNull()) {
        log->RegisterNewMessage(type, text);
    }
}

} // namespace

Qwest::Qwest(std::vector<std::shared_ptr<BaseTask>> tasks) : TasksList(std::move(tasks)) {
    if (!TasksList.empty()) {
        currentTask = TasksList.front().get();
    }
}

void Qwest::Init() {
    StartSelectedDialog(StartDialog);
    // Each task receives its quest before the first one starts, since TaskStart may already lead
    // back into the quest.
    for (const auto& task : TasksList) {
        if (task) {
            task->Init(this);
        }
    }
    // The countdown starts before the first task, so a quest that completes inside its start still
    // finds a running timer to end.
    if (TimerValue > 0.0f) {
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
            timer->StartCountdown(TimerValue, this);
        }
    }
    LogMessage(MessageType::QuestStart, QwestTitle);
    // Set again on each start, because a repeated quest would otherwise still point at the task it
    // ended on.
    currentTask = TasksList.empty() ? nullptr : TasksList.front().get();
    if (currentTask != nullptr) {
        currentTask->TaskStart();
    } else {
        // A quest without tasks is done as soon as it starts.
        Complete();
    }
}

void Qwest::MoveToTask(BaseTask* task) {
    if (currentTask != nullptr) {
        currentTask->Finished();
    }
    // currentTask keeps pointing at the last task here, so target and status still answer from it
    // during Complete.
    if (task == nullptr) {
        Complete();
        return;
    }
    currentTask = task;
    if (IsTimeQwest() && task->AdditionalTimer > 0.0f) {
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
            timer->AddAdditionalTime(task->AdditionalTimer);
        }
        // Only the message is cut to whole seconds: 12.9 is logged as 12, while the timer gets the
        // full 12.9.
        LogMessage(MessageType::AddQuestTime,
                   std::to_string(static_cast<int>(std::trunc(task->AdditionalTimer))));
    }
    task->TaskStart();
    // The arrow is refreshed after TaskStart, so a target the task sets while starting is the one
    // shown.
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        hub->RefreshQwestArrow();
    }
}

void Qwest::Complete() {
    StartSelectedDialog(EndDialog);
    LogMessage(MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest()) {
        if (QwestTimerManager* timer = QwestTimerManager::InstanceOrNull()) {
            // Ended before the rewards and the report to the hub, so the countdown does not
            // outlast the finished quest.
            timer->EndCountdown();
        }
    }
    Rewards.GiveReward();
    if (ShowQwestCompletePanel) {
        if (QwestCompletePanel* panel = QwestCompletePanel::InstanceOrNull()) {
            panel->ShowCompletedQwestInfo("任务完成", Rewards);
        }
        if (AndroidTool::single().ShieldAddress) {
            AndroidTool::single().ChaPing(1.0f);
        } else {
            CheckTouch::Show({});
        }
    }
    if (GameEventManager* hub = GameEventManager::InstanceOrNull()) {
        // This stays the last step: the hub takes the quest off its active list and offers its
        // children, and nothing here touches the quest afterwards.
        hub->QwestResolved(this);
    }
}

void Qwest::StartSelectedDialog(std::string_view dialog) {
    // A text of MinCharDialogLength characters or fewer counts as no dialog and is skipped without
    // an error.
    if (dialog.size() <= MinCharDialogLength) {
        return;
    }
    Game::DialogSystem::DialogManager* dialogs =
        Game::DialogSystem::DialogManager::InstanceOrNull();
    if (dialogs == nullptr) {
        engine::Log::Error("DialogController is not initialized");
        return;
    }
    // Only a parse error is caught; any other exception leaves through Init or Complete and cuts
    // their remaining steps short.
    try {
        dialogs->StartDialog(dialog);
    } catch (const engine::JsonParseError& error) {
        // The quest is already under way: it goes on without the dialog.
        engine::Log::Error(std::string("Dialog text does not read: ") + error.what());
    }
}

// Null means there is nothing to point at, either without a current task or when the task has no
// target.
engine::Transform* Qwest::GetQwestTarget() const {
    return currentTask != nullptr ? currentTask->TaskTarget() : nullptr;
}

std::string Qwest::GetQwestStatus() const {
    // Without a current task the status is the title followed by a colon and a space.
    return QwestTitle + ": " + (currentTask != nullptr ? currentTask->TaskStatus() : std::string());
}

// currentTask is not listed, so it is not part of the reflected data; the constructor and Init
// derive it from TasksList.
void Qwest::Reflect(engine::TypeBuilder<Qwest>& type) {
    type.Name("Game.GlobalComponent.Qwest.Qwest")
        .Field("Name", &Qwest::Name)
        .Field("QwestTitle", &Qwest::QwestTitle)
        .Field("Rewards", &Qwest::Rewards)
        .Field("ShowQwestCompletePanel", &Qwest::ShowQwestCompletePanel)
        .Field("TimerValue", &Qwest::TimerValue)
        .Field("RepeatableQuest", &Qwest::RepeatableQuest)
        .Field("MMMarkId", &Qwest::MMMarkId)
        .Field("TasksList", &Qwest::TasksList)
        .Field("ParentQwest", &Qwest::ParentQwest)
        .Field("QwestTree", &Qwest::QwestTree)
        .Field("StartPosition", &Qwest::StartPosition)
        .Field("AdditionalStartPointRadius", &Qwest::AdditionalStartPointRadius)
        .Field("StartDialog", &Qwest::StartDialog)
        .Field("EndDialog", &Qwest::EndDialog);
}

} // namespace Game::GlobalComponent::Qwest
