#pragma once

#include "engine/render/Camera.h"

#include <memory>

namespace engine {
class Material;
class Shader;
} // namespace engine

namespace Game::Character::Effects {

// A crosshatch drawing look on the camera's image, through the shader
// "PostEffect/Drawing_Crosshatch"; off by itself on a device without image effects.
class PostEffectDrawingCrosshatch : public engine::ImageEffect {
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

    std::shared_ptr<engine::Shader> ScShader;
    float Width = 2.0f;
    // Shared by every crosshatch: taken from Width on start, copied back every frame.
    static inline float ChangeWidth = 2.0f;

    [[nodiscard]] float TimeX() const { return timeX; }

private:
    [[nodiscard]] std::shared_ptr<engine::Material> Material();

    float timeX = 1.0f;
    std::shared_ptr<engine::Material> scMaterial;
};

} // namespace Game::Character::Effects
