#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>

namespace engine {
class Transform;
class WheelCollider;
} // namespace engine

// A wheel's visual and radius: the model follows the collider's pose, and every 0.1 s the
// radius shrinks back to its start on the ground or grows in the air (up to 1.5 times).
class SimpleWheelController : public engine::Component {
public:
    static constexpr float SlowUpdateTime = 0.1f;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    // The radius back to the start one (a bike laid on its side gets its wheels back).
    void ResetWheelCollider();

    engine::Ptr<engine::WheelCollider> Wheel;
    engine::Ptr<engine::Transform> WheelModel;
    // The fixed point of a bicycle or motorbike wheel.
    engine::Ptr<engine::Transform> WheelPoint;
    bool IsBikeWheel = false;
    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;
    std::optional<SlowUpdateProc> slowUpdate;

private:
    void SlowUpdate();
};
