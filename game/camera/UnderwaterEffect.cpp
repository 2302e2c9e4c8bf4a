/*
 * Switches fog and camera background to an underwater look while the camera is at or below depth.
 * Update compares the height each frame and calls EnableEffect or DisableEffect, and effectEnabled
 * lets these write the render settings only when the state changes.
 */
#include "game/camera/UnderwaterEffect.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "game/camera/CameraManager.h"
#include "game/ui/QualityManager.h"

engine::Ptr<UnderwaterEffect> UnderwaterEffect::instance;

namespace {
engine::Camera* ManagersCamera() {
    Game::Character::CameraManager* manager = Game::Character::CameraManager::Instance();
    return manager != nullptr ? manager->VelixCamera.get() : nullptr;
}
} // namespace

UnderwaterEffect* UnderwaterEffect::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<UnderwaterEffect>();
    }
    return instance.get();
}

void UnderwaterEffect::Awake() {
    instance = this;
    // The quality settings switch the look with their fog.
    QualityManager::SetUnderwaterEffectEnabled = [](bool enabled) {
        if (UnderwaterEffect* effect = Instance()) {
            effect->SetEnabled(enabled);
        }
    };
    // Taken at wake-up so that DisableEffect has a fog colour to put back.
    noramalColor = engine::RenderSettings::fogColor();
}

void UnderwaterEffect::Start() {
    gameCamera = ManagersCamera();
}

void UnderwaterEffect::Update() {
    if (gameCamera && gameCamera->transform()->position().y <= depth) {
        EnableEffect();
        return;
    }
    DisableEffect();
    // Above the surface the level drops to -1000, so the effect stays off at ordinary heights
    // until depth is set again.
    depth = -1000.0f;
}

void UnderwaterEffect::EnableEffect() {
    if (effectEnabled) {
        return;
    }
    if (!gameCamera) {
        gameCamera = ManagersCamera();
    }
    engine::RenderSettings::SetFog(true);
    // FogStartDistance serves as the far end of the fog, and a quarter of it as the near end: 40
    // gives fog from 10 to 40.
    engine::RenderSettings::SetFogEndDistance(FogStartDistance);
    engine::RenderSettings::SetFogStartDistance(FogStartDistance * 0.25f);
    engine::RenderSettings::SetFogColor(FogColor);
    // Without a camera the fog still changes and only the background is skipped.
    if (gameCamera) {
        gameCamera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        gameCamera->SetBackgroundColor(FogColor);
    }
    effectEnabled = true;
}

void UnderwaterEffect::DisableEffect() {
    if (!effectEnabled) {
        return;
    }
    engine::RenderSettings::SetFogColor(noramalColor);
    engine::RenderSettings::SetFog(false);
    if (gameCamera) {
        gameCamera->SetClearFlags(engine::CameraClearFlags::Skybox);
    }
    effectEnabled = false;
}

// Update no longer runs on a disabled component, so the normal look has to be restored here.
void UnderwaterEffect::OnDisable() {
    DisableEffect();
}
