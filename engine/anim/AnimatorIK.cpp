// Bones found through the avatar, and the IK goals the hooks set.

#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Preorder search: the root itself is tested first, then each child's whole subtree in child
// order, so with duplicate names the first one met on that walk wins. A null root gives null,
// which lets callers pass transform() unchecked.
Transform* FindDescendant(Transform* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->gameObject()->name() == name) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (Transform* found = FindDescendant(root->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Nothing is cached: each call walks the hierarchy again by name, so a renamed or reparented bone
// is seen at once, at the cost of a search. Null means a non-human avatar, a bone with no name in
// the avatar, or no transform of that name below this one.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (!isHuman()) {
        return nullptr;
    }
    // Read only once isHuman() has held, because avatar_ is dereferenced here without a check of
    // its own.
    const std::string& name = avatar_->BoneName(bone);
    if (name.empty()) {
        return nullptr;
    }
    return FindDescendant(transform(), name);
}

// Falls back in steps: the hips bone, then the animator's own transform, then the zero vector, so
// callers always get a value.
Vector3 Animator::bodyPosition() const {
    Transform* hips = GetBoneTransform(HumanBodyBones::Hips);
    return hips ? hips->position() : (transform() ? transform()->position() : Vector3::zero);
}

Quaternion Animator::bodyRotation() const {
    Transform* hips = GetBoneTransform(HumanBodyBones::Hips);
    return hips ? hips->rotation() : (transform() ? transform()->rotation() : Quaternion::identity);
}

void Animator::SetLookAtPosition(const Vector3& position) {
    run_.ik.lookAtPosition = position;
}

// Each weight is clamped to 0..1 on its own and their sum is not normalised: 1.5 is stored as 1,
// and body and head may both be 1.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    AnimatorIKState& ik = run_.ik;
    ik.lookAtWeight = Mathf::Clamp01(weight);
    ik.bodyWeight = Mathf::Clamp01(bodyWeight);
    ik.headWeight = Mathf::Clamp01(headWeight);
    ik.eyesWeight = Mathf::Clamp01(eyesWeight);
    ik.clampWeight = Mathf::Clamp01(clampWeight);
}

// The enum value is the array index (LeftHand is slot 2) and is not range checked, so the goal
// must be one of the declared enumerators. The position is kept whatever the weight is.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    run_.ik.goals[static_cast<std::size_t>(goal)].position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    run_.ik.goals[static_cast<std::size_t>(goal)].positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    run_.ik.goals[static_cast<std::size_t>(goal)].rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    run_.ik.goals[static_cast<std::size_t>(goal)].rotationWeight = Mathf::Clamp01(weight);
}
// Returns the stored goal as last set, not where the limb ended up.
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].position;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].positionWeight;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].rotation;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    return run_.ik.goals[static_cast<std::size_t>(goal)].rotationWeight;
}
// Hints have an array of their own, so LeftElbow and LeftHand, both 2, do not collide.
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    run_.ik.hints[static_cast<std::size_t>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    run_.ik.hints[static_cast<std::size_t>(hint)].positionWeight = Mathf::Clamp01(weight);
}
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
    return run_.ik.hints[static_cast<std::size_t>(hint)].position;
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
    return run_.ik.hints[static_cast<std::size_t>(hint)].positionWeight;
}

} // namespace engine
