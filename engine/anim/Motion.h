#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class AnimationClip;
class RuntimeAnimatorController;

// What one clip contributes to a state's pose.
struct WeightedClip {
    std::shared_ptr<AnimationClip> clip;
    float weight = 0.0f;
};

// Reads parameter values while a blend tree weighs its children.
class ParameterSource {
public:
    virtual ~ParameterSource() = default;
    [[nodiscard]] virtual float FloatParameter(int nameHash) const = 0;
};

// What an animator state plays: a clip or a blend tree of motions.
class Motion : public Object {
public:
    Motion() = default;
    explicit Motion(std::string name) : Object(std::move(name)) {}

    // The clips `motion` plays and their weights for the given parameters (weights summing to
    // `weight`), each clip replaced through the controller's overrides. A clip is handed out
    // through the pointer that holds it (the state's or the tree's), sharing its ownership.
    static void CollectClips(const std::shared_ptr<Motion>& motion,
                             const ParameterSource& parameters,
                             const RuntimeAnimatorController& controller, float weight,
                             std::vector<WeightedClip>& out);
    [[nodiscard]] virtual bool isLooping() const = 0;

protected:
    // The clips of the motions below this one (a blend tree's children); a clip has none.
    virtual void CollectChildClips(const ParameterSource& parameters,
                                   const RuntimeAnimatorController& controller, float weight,
                                   std::vector<WeightedClip>& out) const;
};

} // namespace engine
