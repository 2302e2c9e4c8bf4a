/*
 * Pauses the game for a hint, then undoes the pause and hands control back to the manager when a
 * panel tap ends it.
 */
#include "game/missions/TrainingBase.h"

#include "game/core/GameplayUtils.h"
#include "game/missions/TrainingManager.h"

namespace Game::GlobalComponent::Training {

std::string TrainingBase::GetContinueMessage() const {
    return "Tap anywhere to continue.";
}

void TrainingBase::StartTraining() {
    // Remembers only a pause made here, so a game that was already paused stays paused after the
    // hint.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFreezed = true;
    }
}

void TrainingBase::EndTraining() {
    if (timeWasFreezed) {
        GameplayUtils::ResumeGame();
        timeWasFreezed = false;
    }
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->TrainingEnd();
    }
}

void TrainingBase::ClickOnPanel() {
    EndTraining();
}

} // namespace Game::GlobalComponent::Training
