/*
 * Enabling a raycaster registers it with the current UISystem and disabling removes it; without
 * one, neither does anything.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/UISystem.h"

namespace engine {

void BaseRaycaster::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddRaycaster(this);
    }
}

void BaseRaycaster::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveRaycaster(this);
    }
}

} // namespace engine
