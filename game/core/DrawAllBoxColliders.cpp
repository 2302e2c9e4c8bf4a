/*
 * Collects one drawable box per collider found below this object, or none while the switch is off.
 */
#include "game/core/DrawAllBoxColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

std::vector<DrawAllBoxColliders::Box> DrawAllBoxColliders::GizmoBoxes() const {
    std::vector<Box> boxes;
    if (!m_Draw) {
        return boxes;
    }
    for (const engine::BoxCollider* box : GetComponentsInChildren<engine::BoxCollider>(true)) {
        // Center and size stay in local space; placement carries the object's position, rotation
        // and scale, so a drawer has to apply it to both.
        boxes.push_back(
            {box->transform()->localToWorldMatrix(), box->center(), box->size(), m_Color});
    }
    return boxes;
}
