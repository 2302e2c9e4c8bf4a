/*
 * Layers a table of replacement clips, keyed by the original clip's name, over another controller
 * that still supplies the state machines. A clip lookup goes down through the base first, and this
 * object's own entry, if there is one, then takes precedence, so in a stack of overrides the
 * outermost wins. Results are not cached, so an edit to the table shows in the next lookup.
 * Without a base there is no controller to play and the override listing is empty, but the table
 * can still be filled.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(
    std::shared_ptr<RuntimeAnimatorController> controller) {
    SetRuntimeAnimatorController(std::move(controller));
}

// Swaps only the base: the entries in overrides_ stay and apply to same-named clips of the new
// controller. Null is accepted and detaches the base.
void AnimatorOverrideController::SetRuntimeAnimatorController(
    std::shared_ptr<RuntimeAnimatorController> controller) {
    // An override of itself would resolve clips forever.
    if (controller.get() == this) {
        return;
    }
    base_ = std::move(controller);
}

const AnimatorController* AnimatorOverrideController::controller() const {
    return base_ ? base_->controller() : nullptr;
}

std::shared_ptr<AnimationClip>
AnimatorOverrideController::ResolveClip(const std::shared_ptr<AnimationClip>& clip) const {
    // The key below is the name of the clip passed in, not of the base's answer. If the base turns
    // "Run" into "Sprint", an entry here for "Run" applies and one for "Sprint" does not.
    std::shared_ptr<AnimationClip> resolved = base_ ? base_->ResolveClip(clip) : clip;
    if (clip) {
        auto it = overrides_.find(clip->name());
        if (it != overrides_.end() && it->second) {
            return it->second;
        }
    }
    return resolved;
}

void AnimatorOverrideController::Set(std::string_view originalClipName,
                                     std::shared_ptr<AnimationClip> clip) {
    if (!clip) {
        // The map's transparent comparator lets find take the string_view without building a
        // string; erasing by iterator keeps it that way.
        if (auto it = overrides_.find(originalClipName); it != overrides_.end()) {
            overrides_.erase(it);
        }
        return;
    }
    overrides_.insert_or_assign(std::string(originalClipName), std::move(clip));
}

void AnimatorOverrideController::Set(const AnimationClip& originalClip,
                                     std::shared_ptr<AnimationClip> clip) {
    Set(originalClip.name(), std::move(clip));
}

std::shared_ptr<AnimationClip>
AnimatorOverrideController::Get(std::string_view originalClipName) const {
    if (auto it = overrides_.find(originalClipName); it != overrides_.end()) {
        return it->second;
    }
    if (base_) {
        for (const auto& clip : base_->animationClips()) {
            if (clip->name() == originalClipName) {
                return clip;
            }
        }
    }
    return nullptr;
}

// Counts the base's clips, replaced or not: 5 clips with 2 replaced give 5, the length of
// GetOverrides().
int AnimatorOverrideController::overridesCount() const {
    return base_ ? static_cast<int>(base_->animationClips().size()) : 0;
}

std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>
AnimatorOverrideController::GetOverrides() const {
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> out;
    if (!base_) {
        return out;
    }
    // Follows the base's clip order; entries whose name matches no base clip are left out.
    for (const auto& clip : base_->animationClips()) {
        auto it = overrides_.find(clip->name());
        out.emplace_back(clip, it == overrides_.end() ? nullptr : it->second);
    }
    return out;
}

// Merges into the table rather than replacing it: names not listed keep their entry, a null
// replacement removes one, and the last of duplicate originals wins.
void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>>&
        overrides) {
    for (const auto& [original, replacement] : overrides) {
        if (original) {
            Set(original->name(), replacement);
        }
    }
}

} // namespace engine
