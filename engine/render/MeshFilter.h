#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Hands a mesh to the MeshRenderer (and mesh colliders) of its object.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) = default;

    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_.value = false;
    }
    // The filter's own copy of the mesh, made on first use, safe to edit.
    [[nodiscard]] std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_.value = true;
    }

private:
    struct Owned {
        Owned() = default;
        Owned(const Owned&) {}
        Owned& operator=(const Owned&) { return *this; }
        bool value = false;
    };

    std::shared_ptr<Mesh> mesh_;
    Owned ownsMesh_;
};

} // namespace engine
