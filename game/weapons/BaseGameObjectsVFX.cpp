/*
 * Switches the listed objects around the base timer. The base's timed stop calls the virtual
 * StopEffect, so the objects are also hidden when the time runs out.
 */
#include "game/weapons/BaseGameObjectsVFX.h"

#include "engine/core/GameObject.h"

void BaseGameObjectsVFX::StartEffect() {
    ActivateFX();
    BaseFX::StartEffect();
}

void BaseGameObjectsVFX::StopEffect() {
    DeactivateFX();
    BaseFX::StopEffect();
}

void BaseGameObjectsVFX::ActivateFX() {
    ShowObjects(true);
}

void BaseGameObjectsVFX::DeactivateFX() {
    ShowObjects(false);
}

void BaseGameObjectsVFX::ShowObjects(bool show) {
    for (const engine::Ptr<engine::GameObject>& object : GameObjects) {
        if (object) {
            object->SetActive(show);
        }
    }
}
