/*
 * Keeps a copy of the first panel step as current and waits for an equip event; it moves the quest
 * on only when the item id equals GameItemId.
 */
#include "game/missions/TrainingBuyItemTask.h"

void TrainingBuyItemTask::TaskStart() {
    // No dialog and no text: the tutorial shows its own.
    curUITaskNumber = 0;
    UITaskReady = false;
    // An empty queue gives a default step, as front() needs at least one element.
    curUITask = queueUiTasks.empty() ? SubUITask{} : queueUiTasks.front();
}

void TrainingBuyItemTask::EquipItemEvent(int itemID) {
    if (itemID == GameItemId) {
        MoveToNext();
    }
}

void TrainingBuyItemTask::Reflect(engine::TypeBuilder<TrainingBuyItemTask>& type) {
    type.Name("TrainingBuyItemTask")
        .Base<Game::GlobalComponent::Qwest::BaseTask>()
        .Field("GameItemId", &TrainingBuyItemTask::GameItemId)
        .Field("queueUiTasks", &TrainingBuyItemTask::queueUiTasks);
}
