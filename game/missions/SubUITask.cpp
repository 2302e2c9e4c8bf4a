/*
 * Gives reflection the names of the training panels and the fields of a training step, so the
 * spellings here, "requaedPanel" included, must match the data.
 */
#include "game/missions/SubUITask.h"

void Reflect(engine::TypeBuilder<Panel>& type) {
    type.Name("Panel")
        .Value("None", Panel::None)
        .Value("Pause", Panel::Pause)
        .Value("Map", Panel::Map)
        .Value("Shop", Panel::Shop)
        .Value("Game", Panel::Game)
        .Value("UpgradePanel", Panel::UpgradePanel)
        .Value("MeleeWeapon", Panel::MeleeWeapon);
}

void SubUITask::Reflect(engine::TypeBuilder<SubUITask>& type) {
    type.Name("SubUITask")
        .Field("needPanel", &SubUITask::needPanel)
        .Field("requaedPanel", &SubUITask::requaedPanel);
}
