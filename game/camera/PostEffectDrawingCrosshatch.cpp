/*
 * Draws the camera image through a shader, passing it a running time, a width and the image size.
 * Start finds the shader, the material is built on the first render that needs it, and OnDisable
 * drops it so that a later render builds a new one.
 */
#include "game/camera/PostEffectDrawingCrosshatch.h"

#include "engine/math/Vector4.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace Game::Character::Effects {

void PostEffectDrawingCrosshatch::Start() {
    // With several instances, the last one to start sets the width for the others too.
    ChangeWidth = Width;
    ScShader = engine::Shader::Find("PostEffect/Drawing_Crosshatch");
    if (!engine::SystemInfo::supportsImageEffects()) {
        SetEnabled(false);
    }
}

void PostEffectDrawingCrosshatch::Update() {
    // Overwrites Width, so a lasting change at run time has to go through ChangeWidth.
    Width = ChangeWidth;
}

std::shared_ptr<engine::Material> PostEffectDrawingCrosshatch::Material() {
    if (!scMaterial && ScShader) {
        scMaterial = std::make_shared<engine::Material>(ScShader);
    }
    return scMaterial;
}

void PostEffectDrawingCrosshatch::OnRenderImage(engine::RenderTexture* source,
                                                engine::RenderTexture* destination) {
    if (!ScShader) {
        // Without the shader the image is still copied, so the picture passes through unchanged.
        engine::Graphics::Blit(source, destination);
        return;
    }
    timeX += engine::Time::deltaTime();
    if (timeX > 100.0f) {
        timeX = 0.0f;
    }
    std::shared_ptr<engine::Material> material = Material();
    material->SetFloat("_TimeX", timeX);
    material->SetFloat("_Distortion", Width);
    const float width = source != nullptr ? static_cast<float>(source->width()) : 0.0f;
    const float height = source != nullptr ? static_cast<float>(source->height()) : 0.0f;
    material->SetVector("_ScreenResolution", engine::Vector4(width, height, 0.0f, 0.0f));
    engine::Graphics::Blit(source, destination, material);
}

void PostEffectDrawingCrosshatch::OnDisable() {
    scMaterial.reset();
}

} // namespace Game::Character::Effects
