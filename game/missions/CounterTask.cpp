#include "game/missions/CounterTask.h"

#include "engine/core/Log.h"
#include "game/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

void CounterTask::Init(Qwest* qwest) {
    BaseTask::Init(qwest);
    checkedCount = 0;
}

void CounterTask::TaskStart() {
    ++checkedCount;
    // Reaching or passing the count moves on, so that a count of 0 or 1 does not loop forever.
    if (checkedCount >= TaskChecksCount) {
        MoveToNext();
        return;
    }
    const std::shared_ptr<BaseTask> back = ReturnTask.lock();
    if (!back) {
        // Going back to nothing would complete the quest: move on as after the last pass.
        engine::Log::Error("CounterTask: no task to return to");
        MoveToNext();
        return;
    }
    BaseTask::TaskStart();
    if (CurrentQwest != nullptr) {
        CurrentQwest->MoveToTask(back.get());
    }
}

void CounterTask::Reflect(engine::TypeBuilder<CounterTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.CounterTask")
        .Base<BaseTask>()
        .Field("TaskChecksCount", &CounterTask::TaskChecksCount)
        .Field("ReturnTask", &CounterTask::ReturnTask);
}

} // namespace Game::GlobalComponent::Qwest
