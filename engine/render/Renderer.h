#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Material;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything drawn: materials, property block, sorting and shadow settings. Copies
// share the materials (assets); the per-renderer material instances made by material() are
// not carried over as owned, so a copy makes its own on first use.
class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other) = default;

    // World-space box around what this renderer draws.
    [[nodiscard]] Bounds bounds() const;
    // The same in the object's own space.
    [[nodiscard]] virtual Bounds localBounds() const { return Bounds(); }
    // Whether some enabled camera that draws this layer has the bounds in its frustum.
    [[nodiscard]] bool isVisible() const;

    // The renderer's own copy of the first material ("<name> (Instance)"), made on first use.
    [[nodiscard]] std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    [[nodiscard]] std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& sharedMaterials() const {
        return materials_;
    }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    // Copies the renderer's block into `block` (an empty one when none is set).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    [[nodiscard]] bool HasPropertyBlock() const {
        return propertyBlock_.has_value() && !propertyBlock_->isEmpty();
    }

    [[nodiscard]] const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    [[nodiscard]] int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    [[nodiscard]] bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
    [[nodiscard]] bool forceRenderingOff() const { return forceRenderingOff_; }
    void SetForceRenderingOff(bool off) { forceRenderingOff_ = off; }
    [[nodiscard]] int rendererPriority() const { return rendererPriority_; }
    void SetRendererPriority(int priority) { rendererPriority_ = priority; }

    // Enabled renderers are listed with the render system, so drawing never walks objects.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Which material slots hold instances this renderer made; never copied.
    struct Owned {
        Owned() = default;
        Owned(const Owned&) {}
        Owned& operator=(const Owned&) { return *this; }
        std::vector<bool> slots;
    };

    std::shared_ptr<Material> InstanceAt(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::optional<MaterialPropertyBlock> propertyBlock_;
    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool forceRenderingOff_ = false;
    int rendererPriority_ = 0;
    Owned owned_;
};

} // namespace engine
