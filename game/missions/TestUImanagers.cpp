/*
 * Draws one small debug button on each GUI pass and, when it is pressed, asks the tutorial UI for
 * its JosticAim state; without a manager it logs a warning.
 */
#include "game/missions/TestUImanagers.h"

#include "engine/core/Log.h"
#include "engine/gui/GUI.h"
#include "game/missions/TrainingUIManager.h"

void TestUImanagers::OnGUI() {
    if (!engine::GUI::Button({300.0f, 302.0f, 50.0f, 30.0f}, "Test UI")) {
        return;
    }
    using Game::GlobalComponent::Training::TrainingUIManager;
    if (TrainingUIManager* manager = TrainingUIManager::Instance()) {
        manager->StartTrainig(TrainingUIManager::StateUI::JosticAim);
    } else {
        engine::Log::Warning("Test UI: no TrainingUIManager in the scene.");
    }
}
