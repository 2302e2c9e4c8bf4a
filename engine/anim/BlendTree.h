#pragma once

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/Motion.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class BlendTreeType {
    Simple1D = 0,
    SimpleDirectional2D = 1,
    FreeformDirectional2D = 2,
    FreeformCartesian2D = 3,
    Direct = 4,
};

struct ChildMotion {
    std::shared_ptr<Motion> motion;
    float threshold = 0.0f; // 1D position
    Vector2 position;       // 2D position
    float timeScale = 1.0f;
    std::string directBlendParameter; // weight parameter of the direct mode
    NameHashCache directBlendParameterHash;
};

// Blends child motions by one or two float parameters. All children share the state's
// normalised time; the state lasts the weighted mean of the children's lengths.
class BlendTree : public Motion {
public:
    BlendTree() = default;
    explicit BlendTree(std::string name) : Motion(std::move(name)) {}

    BlendTreeType blendType = BlendTreeType::Simple1D;
    std::string blendParameter;
    std::string blendParameterY;
    NameHashCache blendParameterHash;
    NameHashCache blendParameterYHash;
    std::vector<ChildMotion> children;

    void AddChild(std::shared_ptr<Motion> motion, float threshold);
    void AddChild(std::shared_ptr<Motion> motion, const Vector2& position);

    // Weights of the children for the given parameter values, summing to 1 (all 0 without
    // children).
    [[nodiscard]] std::vector<float> Weights(float x, float y,
                                             const ParameterSource& parameters) const;
    // The same into `out`, one weight per child (out.size() == children.size()).
    void Weights(float x, float y, const ParameterSource& parameters, std::span<float> out) const;

    [[nodiscard]] bool isLooping() const override;

protected:
    void CollectChildClips(const ParameterSource& parameters,
                           const RuntimeAnimatorController& controller, float weight,
                           std::vector<WeightedClip>& out) const override;
};

} // namespace engine
