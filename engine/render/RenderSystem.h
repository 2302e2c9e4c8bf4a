#pragma once

#include "engine/core/Ptr.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

#include <vector>

namespace engine {

class World;

// The rendering state of one world (World::Service): enabled cameras, particle systems and
// trails. After LateUpdate it advances particles and trails with game time, then "draws"
// each camera in depth order, which runs the cameras' image effects.
class RenderSystem {
public:
    RenderSystem() = default;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current world's; installs the frame steps on first use.
    [[nodiscard]] static RenderSystem& Get();
    // Null when the current world has none yet (or there is no world).
    [[nodiscard]] static RenderSystem* Find();

    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    void Add(TrailRenderer* trail);
    void Remove(TrailRenderer* trail);
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);
    // Enabled renderers in the order they were enabled (entries may read null once their
    // object is gone); what a window draws from.
    [[nodiscard]] const std::vector<Ptr<Renderer>>& renderers() const { return renderers_; }
    // This frame's cameras by depth (equal depths in the order they were enabled), as drawn.
    [[nodiscard]] const std::vector<Camera*>& camerasByDepth() const { return ordered_; }

    // Enabled cameras in the order they were enabled.
    [[nodiscard]] std::vector<Camera*> cameras() const;
    [[nodiscard]] Camera* currentCamera() const { return current_.get(); }
    void SetCurrentCamera(Camera* camera) { current_ = camera; }

    // One frame of simulation and drawing; normally run by the frame loop.
    void Simulate(float deltaTime, float unscaledDeltaTime, double now);
    void RenderCameras();

private:
    void Install(World& world);

    std::vector<Ptr<Camera>> cameras_;
    std::vector<Camera*> ordered_; // this frame's cameras by depth, kept for its storage
    std::vector<Ptr<ParticleSystem>> particles_;
    std::vector<Ptr<TrailRenderer>> trails_;
    std::vector<Ptr<Renderer>> renderers_;
    Ptr<Camera> current_;
    bool installed_ = false;
};

} // namespace engine
