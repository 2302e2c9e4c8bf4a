/*
 * Tracks a world's cameras, particle systems, trails and renderers, and runs two steps after
 * LateUpdate: simulation, then camera rendering. Get hooks those steps into the world on first
 * use, while Find just looks. The lists hold handles that may go null or point at disabled
 * components, so each walk checks both before using an entry.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/PtrList.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Simulation has the lower order number so that cameras draw particles and trails already moved
// for this frame.
constexpr int kSimulateOrder = 500;
constexpr int kRenderOrder = 900;

} // namespace

// Needs a current world; use Find where there may be none or where creating the service is
// unwanted, such as during teardown.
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

// Called once per instance, guarded by installed_; a second call would simulate and draw twice a
// frame. The steps capture this, so the object must stay at one address while the world can run
// them, which the deleted copy operations help ensure.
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
void RenderSystem::Add(Renderer* renderer) {
    AddUnique(renderers_, renderer);
}
void RenderSystem::Remove(Renderer* renderer) {
    RemoveItem(renderers_, renderer);
}

// Returns a fresh vector of raw pointers in registration order, not depth order. It owns nothing,
// so use it right away rather than storing it.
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

// Particles all advance before any trail does. Particles take scaled and unscaled deltas, trails
// the absolute time. Components registered during a walk wait for the next frame, as the snapshot
// is already taken.
void RenderSystem::Simulate(float deltaTime, float unscaledDeltaTime, double now) {
    // Snapshots: a stop action may disable or destroy systems while we walk. They are taken
    // into storage kept between frames; a walk started inside another takes its own.
    thread_local std::vector<Ptr<ParticleSystem>> spareParticles;
    thread_local std::vector<Ptr<TrailRenderer>> spareTrails;
    // Taking the spare leaves an empty vector behind, so a nested call allocates its own instead
    // of overwriting this one.
    std::vector<Ptr<ParticleSystem>> particles = std::exchange(spareParticles, {});
    particles.assign(particles_.begin(), particles_.end());
    for (const auto& system : particles) {
        // Checked at each entry's turn, since an earlier one may have disabled or destroyed it.
        if (system && system->isActiveAndEnabled()) {
            system->Advance(deltaTime, unscaledDeltaTime);
        }
    }
    // Drops the handles but keeps the capacity for the next frame.
    particles.clear();
    spareParticles = std::move(particles);
    std::vector<Ptr<TrailRenderer>> trails = std::exchange(spareTrails, {});
    trails.assign(trails_.begin(), trails_.end());
    for (const auto& trail : trails) {
        if (trail && trail->isActiveAndEnabled()) {
            trail->Simulate(now);
        }
    }
    trails.clear();
    spareTrails = std::move(trails);
}

void RenderSystem::RenderCameras() {
    // The list is rebuilt every frame (depths change freely) into a kept buffer; an insertion
    // sort keeps equal depths in order without the heap buffer of std::stable_sort.
    std::vector<Camera*>& ordered = ordered_;
    ordered.clear();
    for (const auto& handle : cameras_) {
        Camera* camera = handle.get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) {
            continue;
        }
        std::size_t at = ordered.size();
        ordered.push_back(camera);
        // The strict comparison stops at an equal depth. With depths 0, 5, 0 the third camera
        // moves ahead of the 5 and settles behind the first 0.
        for (; at > 0 && camera->depth() < ordered[at - 1]->depth(); --at) {
            ordered[at] = ordered[at - 1];
        }
        ordered[at] = camera;
    }
    // Rendering starts after the list is complete, so camerasByDepth() already shows the full
    // order while cameras render.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->Render();
    }
}

} // namespace engine
