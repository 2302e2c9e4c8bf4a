#pragma once

#include "game/quests/BaseTask.h"

#include <memory>

namespace Game::GlobalComponent::Qwest {

// A loop: every start counts a pass; until TaskChecksCount passes the quest goes back to
// ReturnTask, at that pass it moves on. The count starts again with each quest start.
class CounterTask : public BaseTask {
public:
    void Init(Qwest* qwest) override;
    void TaskStart() override;

    int TaskChecksCount = 0;
    std::weak_ptr<BaseTask> ReturnTask;

    static void Reflect(engine::TypeBuilder<CounterTask>& type);

private:
    int checkedCount = 0;
};

} // namespace Game::GlobalComponent::Qwest
