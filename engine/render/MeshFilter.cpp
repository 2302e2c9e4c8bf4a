/*
 * Gives the filter a private mesh on first request by copying the shared one, then keeps returning
 * that copy.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownsMesh_.value) {
        auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        copy->SetName(mesh_ ? mesh_->name() + " Instance" : std::string());
        mesh_ = std::move(copy);
        ownsMesh_.value = true;
    }
    return mesh_;
}

} // namespace engine
