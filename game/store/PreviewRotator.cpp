#include "game/store/PreviewRotator.h"

#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

void PreviewRotator::Start() {
    defaultRotations.clear();
    for (const engine::Ptr<engine::Transform>& root : RotatableTransforms) {
        defaultRotations.push_back(root ? root->localRotation() : engine::Quaternion::identity);
    }
}

void PreviewRotator::Update() {
    // Only the on-screen drag spins the dummies: a keyboard's axis of the same name does not.
    const auto* axis = engine::CrossPlatformInputManager::VirtualAxisOf(dragAxis);
    drug = axis != nullptr ? -axis->GetValue() : 0.0f;
    if (drug != 0.0f) {
        x = 0.0f;
        startRotationSpeed = rotationSpeed = drug * DragSpeed;
    } else if (rotationSpeed != normalRotationSpeed) {
        x += DecayStep;
        // Weighted so that the end of the decay is the idle speed exactly, and the decay stops.
        const float t = engine::Mathf::Clamp01(x);
        rotationSpeed = startRotationSpeed * (1.0f - t) + normalRotationSpeed * t;
    }
    for (const engine::Ptr<engine::Transform>& root : RotatableTransforms) {
        if (root) {
            root->Rotate(engine::Vector3::up, rotationSpeed, engine::Space::World);
        }
    }
}

void PreviewRotator::ResetRotators() {
    rotationSpeed = normalRotationSpeed;
    for (std::size_t i = 0; i < RotatableTransforms.size() && i < defaultRotations.size(); ++i) {
        if (engine::Transform* root = RotatableTransforms[i].get()) {
            root->SetLocalRotation(defaultRotations[i]);
        }
    }
}
