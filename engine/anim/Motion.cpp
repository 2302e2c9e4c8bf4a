/*
 * Flattens a motion into weighted clips: a clip is resolved through the controller and appended,
 * while another motion passes the call down to its children.
 */
#include "engine/anim/Motion.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

void Motion::CollectClips(const std::shared_ptr<Motion>& motion, const ParameterSource& parameters,
                          const RuntimeAnimatorController& controller, float weight,
                          std::vector<WeightedClip>& out) {
    if (!motion) {
        return;
    }
    if (auto clip = std::dynamic_pointer_cast<AnimationClip>(motion)) {
        // Appends without merging, so a clip reached twice is listed twice.
        out.push_back({controller.ResolveClip(clip), weight});
        return;
    }
    motion->CollectChildClips(parameters, controller, weight, out);
}

void Motion::CollectChildClips(const ParameterSource&, const RuntimeAnimatorController&, float,
                               std::vector<WeightedClip>&) const {}

} // namespace engine
