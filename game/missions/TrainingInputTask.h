#pragma once

#include "game/missions/StateUI.h"
#include "game/missions/TestAxis.h"
#include "game/quests/BaseTask.h"
#include "game/quests/UpdateWaiter.h"

#include <vector>

namespace Game::GlobalComponent::Qwest {

// A tutorial step on the controls: each frame the axes in use add to their hold time; when
// every one has been held long enough the quest moves on.
class TrainingInputTask : public BaseTask, public UpdateWaiter {
public:
    ~TrainingInputTask() override;

    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void UpdateWaiting() override;

    std::vector<TestAxis> TestableAxis;
    // Which controls the step is about, for the tutorial's tools; not read here.
    std::vector<StateUI> UIelements;

    static void Reflect(engine::TypeBuilder<TrainingInputTask>& type);

private:
    void StopWaiting();

    bool waiting = false;
};

} // namespace Game::GlobalComponent::Qwest
