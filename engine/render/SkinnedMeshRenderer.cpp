/*
 * Stores the mesh, bones and blend shape weights of a skinned renderer and answers queries from
 * them. No query applies bones or weights to vertices: baking copies the source mesh as it stands.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    out.reserve(bones_.size());
    for (const auto& bone : bones_) {
        // Entries are not filtered, so a null bone keeps its place and indices match those given
        // to SetBones.
        out.push_back(bone.get());
    }
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.assign(bones.begin(), bones.end());
}

Bounds SkinnedMeshRenderer::localBounds() const {
    // Bounds set by hand win, then the mesh's, then an empty default.
    Bounds local = localBounds_.value_or(mesh_ ? mesh_->bounds() : Bounds());
    const Transform* root = rootBone_.get();
    const Transform* own = transform();
    if (root == nullptr || own == nullptr || root == own) {
        return local;
    }
    // Bring the box from the root bone's space into the renderer's.
    local.center = own->InverseTransformPoint(root->TransformPoint(local.center));
    return local;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    // Indices are not checked against the mesh; one never set reads as 0.
    auto it = blendShapeWeights_.find(index);
    return it == blendShapeWeights_.end() ? 0.0f : it->second;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    blendShapeWeights_[index] = weight;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
    if (!mesh_) {
        mesh.Clear();
        return;
    }
    mesh.Clear(false);
    mesh.SetVertices(mesh_->vertices());
    mesh.SetNormals(mesh_->normals());
    mesh.SetUV(mesh_->uv());
    // The count goes first, so the loop fills submeshes that are already declared.
    mesh.SetSubMeshCount(mesh_->subMeshCount());
    for (int i = 0; i < mesh_->subMeshCount(); ++i) {
        mesh.SetTriangles(mesh_->GetTriangles(i), i);
    }
}

} // namespace engine
