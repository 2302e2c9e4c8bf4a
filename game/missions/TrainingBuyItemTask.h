#pragma once

#include "game/missions/SubUITask.h"
#include "game/quests/BaseTask.h"

#include <vector>

// A tutorial step on the shop: equipping the item GameItemId moves the quest on. The panel
// steps are the tutorial's; the task only keeps the first as its current one.
class TrainingBuyItemTask : public Game::GlobalComponent::Qwest::BaseTask {
public:
    void TaskStart() override;
    void EquipItemEvent(int itemID) override;

    int GameItemId = 0;
    std::vector<SubUITask> queueUiTasks;

    [[nodiscard]] const SubUITask& CurrentUITask() const { return curUITask; }

    static void Reflect(engine::TypeBuilder<TrainingBuyItemTask>& type);

private:
    int curUITaskNumber = 0;
    SubUITask curUITask;
    bool UITaskReady = false;
};
