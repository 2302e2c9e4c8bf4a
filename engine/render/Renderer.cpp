/*
 * Keeps a drawn component listed with the render system while enabled, tests its world box against
 * the cameras, and hands out materials either shared or as private copies. Both kinds sit in the
 * same slot list; a parallel list of flags records which slots this renderer owns. The setters
 * write material and flag together, and the reading calls use the flag to decide whether a copy is
 * still needed.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

namespace engine {

// Works from the centre and absolute matrix terms instead of eight corners. A quarter turn about z
// has m01 = -1 and m10 = 1, so extents (1, 2, 3) become (2, 1, 3); without Abs the first would be
// -2.
Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Transform* t = transform();
    if (t == nullptr) {
        return local;
    }
    const Matrix4x4& m = t->localToWorldMatrix();
    // The box of the eight transformed corners.
    const Vector3 centre = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 extents{Mathf::Abs(m.m00) * e.x + Mathf::Abs(m.m01) * e.y + Mathf::Abs(m.m02) * e.z,
                    Mathf::Abs(m.m10) * e.x + Mathf::Abs(m.m11) * e.y + Mathf::Abs(m.m12) * e.z,
                    Mathf::Abs(m.m20) * e.x + Mathf::Abs(m.m21) * e.y + Mathf::Abs(m.m22) * e.z};
    Bounds world;
    world.center = centre;
    world.extents = extents;
    return world;
}

void Renderer::OnEnable() {
    RenderSystem::Get().Add(this);
}

// Find may give null, unlike the Get used on enabling, and then there is no list to leave.
void Renderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Remove(this);
    }
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled() || forceRenderingOff_) {
        return false;
    }
    const Bounds box = bounds();
    // The layer number becomes one mask bit: layer 5 gives 32, and a camera whose mask lacks 32 is
    // skipped before its planes are computed.
    const int layerBit = 1 << gameObject()->layer();
    for (Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask() & layerBit) == 0) {
            continue;
        }
        const auto planes = GeometryUtility::CalculateFrustumPlanes(*camera);
        if (GeometryUtility::TestPlanesAABB(planes, box)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<Material> Renderer::InstanceAt(std::size_t slot) {
    if (slot >= materials_.size() || !materials_[slot]) {
        return nullptr;
    }
    // A copied renderer starts with no flags, so they are sized here; new entries are false and
    // existing ones keep their value.
    owned_.slots.resize(materials_.size(), false);
    if (!owned_.slots[slot]) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->SetName(materials_[slot]->name() + " (Instance)");
        // The instance replaces the shared material in its slot, so sharedMaterial() returns the
        // instance from then on.
        materials_[slot] = std::move(copy);
        owned_.slots[slot] = true;
    }
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() {
    return InstanceAt(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
    }
    materials_[0] = std::move(material);
    owned_.slots.resize(materials_.size(), false);
    // Marked as owned, so material() returns this very object and does not clone it.
    owned_.slots[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        InstanceAt(i);
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.slots.assign(materials_.size(), true);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.resize(1);
    }
    materials_[0] = std::move(material);
    owned_.slots.resize(materials_.size(), false);
    // Clearing the flag makes the next material() call clone this asset before handing it out.
    owned_.slots[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.slots.assign(materials_.size(), false);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    // Assigned in place, so a block read and written back every frame keeps its storage.
    if (propertyBlock_) {
        block = *propertyBlock_;
    } else {
        block.Clear();
    }
}

} // namespace engine
