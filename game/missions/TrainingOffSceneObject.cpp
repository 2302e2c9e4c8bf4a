/*
 * Has its element watched at start, then waits briefly and repeats the activation report if the
 * element is on. A repeated report does not queue the hint twice, though it does restart the
 * manager's gap.
 */
#include "game/missions/TrainingOffSceneObject.h"

#include "engine/core/GameObject.h"
#include "game/missions/TrainingManager.h"
#include "game/missions/TrainingObjectTracker.h"

namespace Game::GlobalComponent::Training {

void TrainingOffSceneObject::Start() {
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->InitOffSceneTraining(this);
    }
    StartRoutine(ReportWhenActive());
}

engine::Routine TrainingOffSceneObject::ReportWhenActive() {
    // Real time: the game may be paused by another hint meanwhile.
    co_await engine::WaitForSecondsRealtime(ActivationCheckDelay);
    // Fetched only after the wait, since the manager or the element may have gone meanwhile.
    TrainingManager* manager = TrainingManager::Instance();
    engine::RectTransform* element = ObjectForActive.get();
    if (manager == nullptr || element == nullptr || !element->gameObject()->activeInHierarchy()) {
        co_return;
    }
    if (auto* tracker = element->GetComponent<TrainingObjectTracker>()) {
        manager->TrackedObjectActivated(tracker);
    }
}

} // namespace Game::GlobalComponent::Training
