#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

#include <memory>

namespace engine {

class NavMeshData;
class NavMeshWorld;

// The navigation mesh of a scene. When enabled it bakes from the static colliders on its
// layers the first time the world needs the mesh (after the scene's objects exist); a scene
// that loads again with the same colliders reuses the cached bake.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings buildSettings;
    int layerMask = -1;
    int defaultArea = 0;

    NavMeshSurface() = default;
    // Settings and the baked data; the copy adds the data when it is enabled.
    NavMeshSurface(const NavMeshSurface& other);
    ~NavMeshSurface() override;

    void OnEnable() override;
    void OnDisable() override;

    // Bakes again now (the colliders may have changed) and makes the result active.
    void BuildNavMesh();
    [[nodiscard]] const std::shared_ptr<const NavMeshData>& navMeshData() const { return data_; }
    void SetNavMeshData(std::shared_ptr<const NavMeshData> data);
    void AddData();
    void RemoveData();

    // Forgets every cached bake.
    static void ClearBuildCache();

private:
    friend class NavMeshWorld;

    // Bakes (or takes the cached bake of the same sources) and adds the data.
    void BuildAndAdd();
    void Bake(bool useCache);

    std::shared_ptr<const NavMeshData> data_;
    NavMeshWorld* nav_ = nullptr;
    int instanceId_ = 0;
};

} // namespace engine
