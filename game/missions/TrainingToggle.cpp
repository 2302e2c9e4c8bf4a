/*
 * Ties the settings switch to the stored skip flag and passes changes on to a running manager, if
 * there is one.
 */
#include "game/missions/TrainingToggle.h"

#include "engine/ui/Toggle.h"
#include "game/core/BaseProfile.h"
#include "game/missions/TrainingManager.h"

namespace Game::GlobalComponent::Training {

void TrainingToggle::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnToggle", &TrainingToggle::OnToggle);
}

void TrainingToggle::OnEnable() {
    if (engine::ui::Toggle* shown = toggle.get()) {
        // Set without notifying, or merely opening the settings could run OnToggle and wipe the
        // completed hints.
        shown->SetIsOnWithoutNotify(!BaseProfile::SkipTraining());
    }
}

void TrainingToggle::OnToggle(bool on) {
    BaseProfile::SetSkipTraining(!on);
    if (on) {
        TrainingManager::ClearCompletedTrainingsInfo();
    }
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->SetTrainingStatus(on);
        manager->ClearLocalCompletedTrainingsInfo();
    }
}

} // namespace Game::GlobalComponent::Training
