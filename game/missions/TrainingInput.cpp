/*
 * Checks the named controls on each update while the manager shows this hint, and ends the hint
 * once AdvanceControlHolds returns true. It makes no pause, so its ending has none to undo and
 * goes straight to the manager.
 */
#include "game/missions/TrainingInput.h"

#include "engine/core/GameObject.h"
#include "game/missions/ControlHolds.h"
#include "game/missions/TrainingManager.h"

namespace Game::GlobalComponent::Training {

std::string TrainingInput::GetContinueMessage() const {
    return "Try it yourself to continue";
}

void TrainingInput::Update() {
    // Only while it shows: the manager activates its object with the hint.
    TrainingManager* manager = TrainingManager::Instance();
    if (manager == nullptr || manager->CurrentTraining() != this || TestableAxis.empty()) {
        return;
    }
    if (AdvanceControlHolds(TestableAxis)) {
        EndTraining();
    }
}

void TrainingInput::EndTraining() {
    // Progress is wiped so that another showing starts counting from zero.
    for (TestAxis& axis : TestableAxis) {
        axis.CurrentHoldTime = 0.0f;
        axis.TestComplete = false;
    }
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->TrainingEnd();
    }
}

} // namespace Game::GlobalComponent::Training
