/*
 * Bakes a surface's navigation mesh and keeps it registered with the world's navigation while the
 * surface is enabled. Enabling adds data the surface already holds or queues a bake, which the
 * navigation world later runs through BuildAndAdd. A small process-wide cache, keyed by the hash
 * of settings and sources, lets queued bakes reuse recent results. An instanceId_ of 0 means that
 * nothing is registered, and AddData and RemoveData both rely on it.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Recent bakes by the hash of their settings and sources.
struct CachedBake {
    std::uint64_t hash = 0;
    std::shared_ptr<const NavMeshData> data;
};
constexpr std::size_t kCacheSize = 4;

std::vector<CachedBake>& Cache() {
    static std::vector<CachedBake> cache;
    return cache;
}

// An entry with the same hash is replaced and moves to the back, so the front is the oldest bake.
// A fifth distinct hash pushes out the first.
void Remember(std::uint64_t hash, std::shared_ptr<const NavMeshData> data) {
    auto& cache = Cache();
    std::erase_if(cache, [&](const CachedBake& c) { return c.hash == hash; });
    cache.push_back({hash, std::move(data)});
    if (cache.size() > kCacheSize) {
        cache.erase(cache.begin());
    }
}

} // namespace

// nav_ and instanceId_ keep their defaults: the copy shares the baked data but not the
// registration, which still belongs to the other surface.
NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other), buildSettings(other.buildSettings), layerMask(other.layerMask),
      defaultArea(other.defaultArea), data_(other.data_) {}

NavMeshSurface::~NavMeshSurface() {
    RemoveData();
    if (nav_) {
        nav_->CancelBuild(*this);
    }
}

void NavMeshSurface::OnEnable() {
    nav_ = &NavMeshWorld::Of(World::Current());
    if (data_) {
        AddData();
    } else {
        nav_->RequestBuild(*this);
    }
}

void NavMeshSurface::OnDisable() {
    if (nav_) {
        nav_->CancelBuild(*this);
    }
    RemoveData();
}

void NavMeshSurface::BuildNavMesh() {
    // A queued bake would repeat this one, so it is withdrawn first.
    if (nav_) {
        nav_->CancelBuild(*this);
    }
    Bake(false);
    if (isActiveAndEnabled()) {
        // AddData does nothing while an id is held, so the old data must go first. If the bake
        // gave no data, the surface ends up with none registered.
        RemoveData();
        AddData();
    }
}

void NavMeshSurface::SetNavMeshData(std::shared_ptr<const NavMeshData> data) {
    // Noted before RemoveData sets the id back to 0.
    const bool added = instanceId_ != 0;
    RemoveData();
    data_ = std::move(data);
    if (added) {
        AddData();
    }
}

void NavMeshSurface::AddData() {
    if (nav_ && data_ && instanceId_ == 0) {
        instanceId_ = nav_->AddData(data_);
    }
}

void NavMeshSurface::RemoveData() {
    if (nav_ && instanceId_ != 0) {
        nav_->RemoveData(instanceId_);
    }
    instanceId_ = 0;
}

void NavMeshSurface::ClearBuildCache() {
    Cache().clear();
}

void NavMeshSurface::BuildAndAdd() {
    Bake(true);
    AddData();
}

void NavMeshSurface::Bake(bool useCache) {
    std::vector<NavMeshBuildSource> sources;
    NavMeshBuilder::CollectSources(layerMask, defaultArea, sources);
    const std::uint64_t hash = NavMeshBuilder::Hash(buildSettings, sources);
    if (useCache) {
        for (const CachedBake& cached : Cache()) {
            if (cached.hash == hash) {
                // A hit does not move the entry, so its age still counts from when it was stored.
                data_ = cached.data;
                return;
            }
        }
    }
    data_ = NavMeshBuilder::BuildNavMeshData(buildSettings, sources);
    // A failed bake is not remembered, so the next request tries again.
    if (data_) {
        Remember(hash, data_);
    }
}

} // namespace engine
