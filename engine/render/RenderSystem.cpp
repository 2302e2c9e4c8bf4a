#include "engine/render/RenderSystem.h"

#include "engine/core/PtrList.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kSimulateOrder = 500;
constexpr int kRenderOrder = 900;

} // namespace

RenderSystem& RenderSystem::Get() {
    World& world = World::Current();
    RenderSystem& system = world.Service<RenderSystem>();
    if (!system.installed_) {
        system.Install(world);
    }
    return system;
}

RenderSystem* RenderSystem::Find() {
    World* world = World::TryCurrent();
    return world ? world->FindService<RenderSystem>() : nullptr;
}

void RenderSystem::Install(World& world) {
    installed_ = true;
    world.AddSystem(FramePhase::AfterLateUpdate, kSimulateOrder, [this] {
        Simulate(Time::deltaTime(), Time::unscaledDeltaTime(), Time::timeAsDouble());
    });
    world.AddSystem(FramePhase::AfterLateUpdate, kRenderOrder, [this] { RenderCameras(); });
}

void RenderSystem::Add(Camera* camera) {
    AddUnique(cameras_, camera);
}
void RenderSystem::Remove(Camera* camera) {
    RemoveItem(cameras_, camera);
}
void RenderSystem::Add(ParticleSystem* system) {
    AddUnique(particles_, system);
}
void RenderSystem::Remove(ParticleSystem* system) {
    RemoveItem(particles_, system);
}
void RenderSystem::Add(TrailRenderer* trail) {
    AddUnique(trails_, trail);
}
void RenderSystem::Remove(TrailRenderer* trail) {
    RemoveItem(trails_, trail);
}

std::vector<Camera*> RenderSystem::cameras() const {
    std::vector<Camera*> out;
    out.reserve(cameras_.size());
    for (const auto& camera : cameras_) {
        if (camera && camera->isActiveAndEnabled()) {
            out.push_back(camera.get());
        }
    }
    return out;
}

void RenderSystem::Simulate(float deltaTime, float unscaledDeltaTime, double now) {
    // Snapshots: a stop action may disable or destroy systems while we walk.
    const std::vector<Ptr<ParticleSystem>> particles = particles_;
    for (const auto& system : particles) {
        if (system && system->isActiveAndEnabled()) {
            system->Advance(deltaTime, unscaledDeltaTime);
        }
    }
    const std::vector<Ptr<TrailRenderer>> trails = trails_;
    for (const auto& trail : trails) {
        if (trail && trail->isActiveAndEnabled()) {
            trail->Simulate(now);
        }
    }
}

void RenderSystem::RenderCameras() {
    std::vector<Camera*> ordered = cameras();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : ordered) {
        camera->Render();
    }
}

} // namespace engine
