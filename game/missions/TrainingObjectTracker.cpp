/*
 * Passes its object's enable and destroy events to the tutorial manager, which looks the hint up
 * by that object; with no manager, nothing happens.
 */
#include "game/missions/TrainingObjectTracker.h"

#include "game/missions/TrainingManager.h"

namespace Game::GlobalComponent::Training {

void TrainingObjectTracker::OnEnable() {
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->TrackedObjectActivated(this);
    }
}

void TrainingObjectTracker::OnDestroy() {
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->TrackedObjectDestroyed(this);
    }
}

} // namespace Game::GlobalComponent::Training
