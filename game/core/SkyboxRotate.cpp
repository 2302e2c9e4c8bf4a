/*
 * Derives the sky's angle from total elapsed time, so no rotation state is kept.
 */
#include "game/core/SkyboxRotate.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"

void SkyboxRotate::FixedUpdate() {
    if (auto skybox = engine::RenderSettings::skybox()) {
        skybox->SetFloat("_Rotation", engine::Time::time() * 0.35f);
    }
}
