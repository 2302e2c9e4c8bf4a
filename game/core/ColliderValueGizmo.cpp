/*
 * Describes the mesh to draw over a collider, choosing the scale from the collider's concrete
 * type. The result is empty when either pointer is unset or the shape is neither box nor mesh.
 */
#include "game/core/ColliderValueGizmo.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

std::optional<ColliderValueGizmo::Draw> ColliderValueGizmo::SelectedGizmo() const {
    if (!mesh || !collider) {
        return std::nullopt;
    }
    engine::Vector3 scale;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider.get())) {
        // The box's own size setting, with no transform scale multiplied in.
        scale = box->size();
    } else if (dynamic_cast<const engine::MeshCollider*>(collider.get()) != nullptr) {
        scale = engine::Vector3::one;
    } else {
        return std::nullopt;
    }
    return Draw{mesh, collider->bounds().center, collider->transform()->rotation(), scale, Color};
}
