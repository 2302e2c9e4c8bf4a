/*
 * Stores the clip planes, lens shape, layer mask and material of a projection as plain component
 * state. Setters keep the value they are given, with no clamping and no check of one field against
 * another, so the caller chooses a consistent set.
 */
#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace engine {

// A forward declaration is enough, since shared_ptr can hold an incomplete type.
class Material;

// Projects a material onto the surfaces in its frustum (blob shadows, decals).
class Projector : public Component {
public:
    // Has to be spelled out because declaring a copy constructor suppresses the implicit default
    // one.
    Projector() = default;
    // The copy shares the same Material object, so editing that material shows in both projectors.
    Projector(const Projector& other) = default;

    [[nodiscard]] float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    [[nodiscard]] float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    [[nodiscard]] float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    [[nodiscard]] float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio) { aspectRatio_ = ratio; }
    [[nodiscard]] bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    [[nodiscard]] float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    [[nodiscard]] int ignoreLayers() const { return ignoreLayers_; }
    void SetIgnoreLayers(int mask) { ignoreLayers_ = mask; }
    // Returned by reference; copy the pointer to keep the material alive past a later SetMaterial.
    [[nodiscard]] const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

private:
    float nearClipPlane_ = 0.1f;
    float farClipPlane_ = 100.0f;
    float fieldOfView_ = 60.0f;
    float aspectRatio_ = 1.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 10.0f;
    int ignoreLayers_ = 0;
    std::shared_ptr<Material> material_;
};

} // namespace engine
