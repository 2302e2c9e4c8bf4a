#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Transform;
}

// Handles a ragdoll lying in water. For now it keeps the hips and the water height.
class RagdollDrowning : public engine::Component {
public:
    void Init(engine::Transform* hips, float hight);

    engine::Ptr<engine::Transform> Hips;
    float WaterHight = 0.0f;
};
