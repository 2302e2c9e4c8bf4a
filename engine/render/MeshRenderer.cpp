/*
 * Takes the renderer's local bounds from the mesh of its object's filter, or default bounds when
 * either is absent.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    const MeshFilter* filter = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->sharedMesh()) {
        return Bounds();
    }
    return filter->sharedMesh()->bounds();
}

} // namespace engine
