/*
 * Ties the trails' visibility to the effect's start and stop by switching their game objects on
 * and off, passing over entries that are gone.
 */
#include "game/weapons/TrailedComboVFX.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

void TrailedComboVFX::ActivateFX() {
    BaseComboVFX::ActivateFX();
    ShowTrails(true);
}

void TrailedComboVFX::DeactivateFX() {
    BaseParticlesVFX::DeactivateFX();
    ShowTrails(false);
}

void TrailedComboVFX::ShowTrails(bool show) {
    for (const engine::Ptr<engine::TrailRenderer>& trail : Trails) {
        if (trail) {
            trail->gameObject()->SetActive(show);
        }
    }
}
