#pragma once

#include "engine/core/DataAsset.h"
#include "engine/math/AnimationCurve.h"

// How a panel comes in: its alpha along a curve of the progress, and a slide along one axis.
class PresentationConfig : public engine::DataAsset {
public:
    using engine::DataAsset::DataAsset;

    enum class MoveAxis { X = 0, Y = 1 };

    struct Configuration {
        engine::AnimationCurve alphaCurve;
        // Progress per second.
        float animationSpeed = 1.0f;
        MoveAxis axis = MoveAxis::Y;
        float deltaPosition = 0.0f;
    };

    void IncreaseAnimationProgress(float& progress, float delta) const {
        progress += configuration.animationSpeed * delta;
    }
    void DecreaseAnimationProgress(float& progress, float delta) const {
        progress -= configuration.animationSpeed * delta;
    }
    [[nodiscard]] float EvaluateAnimation(float progress) const {
        return configuration.alphaCurve.Evaluate(progress);
    }
    [[nodiscard]] float DeltaPosition() const { return configuration.deltaPosition; }
    [[nodiscard]] MoveAxis Axis() const { return configuration.axis; }

    Configuration configuration;
};
