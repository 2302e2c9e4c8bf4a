#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

// What an Animator plays: a controller, or an override controller that swaps its clips.
class RuntimeAnimatorController : public Object {
public:
    RuntimeAnimatorController() = default;
    explicit RuntimeAnimatorController(std::string name) : Object(std::move(name)) {}

    // The state machines in use (the base controller's for an override); null when none.
    [[nodiscard]] virtual const AnimatorController* controller() const = 0;
    // The clip to play in place of `clip`.
    [[nodiscard]] virtual std::shared_ptr<AnimationClip>
    ResolveClip(const std::shared_ptr<AnimationClip>& clip) const {
        return clip;
    }
    // Every clip the states play, after overrides, each once.
    [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

} // namespace engine
