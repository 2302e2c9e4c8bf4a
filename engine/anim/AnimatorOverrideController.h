#pragma once

#include "engine/anim/RuntimeAnimatorController.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Plays the state machines of another controller with some of its clips replaced, keyed
// by the original clip's name. Changes take effect at once in every animator using it.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller);

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>&
    runtimeAnimatorController() const {
        return base_;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    [[nodiscard]] const AnimatorController* controller() const override;
    [[nodiscard]] std::shared_ptr<AnimationClip>
    ResolveClip(const std::shared_ptr<AnimationClip>& clip) const override;

    // overrideController["name"] = clip; a null clip removes the override.
    void Set(std::string_view originalClipName, std::shared_ptr<AnimationClip> clip);
    void Set(const AnimationClip& originalClip, std::shared_ptr<AnimationClip> clip);
    // The clip played for that name: the override, else the original; null for a name the
    // base controller does not play.
    [[nodiscard]] std::shared_ptr<AnimationClip> Get(std::string_view originalClipName) const;
    [[nodiscard]] int overridesCount() const;
    // (original, override or null) for every clip of the base controller.
    [[nodiscard]] std::vector<
        std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>
    GetOverrides() const;
    void ApplyOverrides(const std::vector<std::pair<std::shared_ptr<AnimationClip>,
                                                    std::shared_ptr<AnimationClip>>>& overrides);

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides_;
};

} // namespace engine
