#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Quaternion.h"

#include <vector>

namespace engine {
class Transform;
}

// Spins the shop dummies' roots about the world's up axis: a drag on the "Horizontal" axis
// sets the speed (300 degrees a frame at full drag), and after release it falls back to the
// idle spin over 100 frames. Degrees per frame, not per second, as the dummies were tuned.
class PreviewRotator : public engine::Component {
public:
    static constexpr const char* DragAxisName = "Horizontal";
    static constexpr float DragSpeed = 300.0f;
    static constexpr float DecayStep = 0.01f;

    void Start() override;
    void Update() override;

    // The idle spin, and every root back to its start rotation.
    void ResetRotators();

    std::vector<engine::Ptr<engine::Transform>> RotatableTransforms;
    float normalRotationSpeed = 0.1f;
    float drug = 0.0f;
    float startRotationSpeed = 0.0f;
    float rotationSpeed = 1.0f;
    float x = 0.0f;
    std::vector<engine::Quaternion> defaultRotations;

private:
    engine::CrossPlatformInputManager::Handle dragAxis{DragAxisName};
};
