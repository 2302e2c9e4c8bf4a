#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };

// A mesh deformed by a skeleton of bone transforms. Headless no vertex is skinned; the
// mesh, the bones and the bounds (around the root bone) are the state.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    [[nodiscard]] const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    [[nodiscard]] std::vector<Transform*> bones() const;
    void SetBones(const std::vector<Transform*>& bones);
    [[nodiscard]] Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }
    [[nodiscard]] bool updateWhenOffscreen() const { return updateWhenOffscreen_; }
    void SetUpdateWhenOffscreen(bool update) { updateWhenOffscreen_ = update; }
    [[nodiscard]] SkinQuality quality() const { return quality_; }
    void SetQuality(SkinQuality quality) { quality_ = quality; }

    // Relative to the root bone (the renderer's own transform without one); the mesh's
    // bounds unless set.
    [[nodiscard]] Bounds localBounds() const override;
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }

    [[nodiscard]] float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // The current pose as a mesh: headless, the bind pose.
    void BakeMesh(Mesh& mesh) const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Ptr<Transform>> bones_;
    Ptr<Transform> rootBone_;
    std::optional<Bounds> localBounds_;
    bool updateWhenOffscreen_ = false;
    SkinQuality quality_ = SkinQuality::Auto;
    std::map<int, float> blendShapeWeights_;
};

} // namespace engine
