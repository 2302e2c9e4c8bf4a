#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class WheelCollider;
}

// Keeps a wheel's start radius so that a bike laid on its side can be given its wheels back.
class SimpleWheelController : public engine::Component {
public:
    void Awake() override;
    void ResetWheelCollider();

    engine::Ptr<engine::WheelCollider> wheelCollider;

private:
    float startRadius = 0.0f;
};
