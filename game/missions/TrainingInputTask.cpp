/*
 * Registers with the updater at task start, advances the hold times on each UpdateWaiting call and
 * moves the quest on when AdvanceControlHolds returns true. The waiting flag mirrors the
 * registration, so one add is paired with one removal, whether the task finishes, fails or is
 * destroyed.
 */
#include "game/missions/TrainingInputTask.h"

#include "engine/core/Log.h"
#include "game/missions/ControlHolds.h"
#include "game/quests/Updater.h"

namespace Game::GlobalComponent::Qwest {

TrainingInputTask::~TrainingInputTask() {
    // A task destroyed while still registered would leave the updater with a dangling pointer.
    if (waiting) {
        Updater::RemoveWaiting(this);
    }
}

void TrainingInputTask::TaskStart() {
    // No dialog and no text: the tutorial shows its own.
    if (!waiting) {
        Updater::AddWaiting(this);
        waiting = true;
    }
}

void TrainingInputTask::UpdateWaiting() {
    if (!waiting) {
        return;
    }
    // With no axes to hold, the quest stays on this task.
    if (TestableAxis.empty()) {
        engine::Log::Error("Miss axes");
        return;
    }
    if (AdvanceControlHolds(TestableAxis)) {
        MoveToNext();
    }
}

void TrainingInputTask::Finished() {
    StopWaiting();
    BaseTask::Finished();
}

void TrainingInputTask::Failed() {
    // A failed or cancelled quest must not be moved on by the controls.
    StopWaiting();
    BaseTask::Failed();
}

void TrainingInputTask::StopWaiting() {
    if (waiting) {
        Updater::RemoveWaiting(this);
        waiting = false;
    }
}

void TrainingInputTask::Reflect(engine::TypeBuilder<TrainingInputTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.TrainingInputTask")
        .Base<BaseTask>()
        .Field("TestableAxis", &TrainingInputTask::TestableAxis)
        .Field("UIelements", &TrainingInputTask::UIelements);
}

} // namespace Game::GlobalComponent::Qwest
