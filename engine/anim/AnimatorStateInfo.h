#pragma once

#include "engine/anim/AnimatorHash.h"

#include <memory>
#include <string_view>

namespace engine {

class AnimationClip;

// A layer's state as the animator reports it. normalizedTime counts whole loops plus the
// fraction of the current one (2.25 is a quarter into the third pass).
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int nameHash = 0; // the full path hash
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f; // seconds one pass takes at the state's speed
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // True for the state's name or its full path ("Base Layer.Idle").
    [[nodiscard]] bool IsName(std::string_view name) const {
        const int hash = NameHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
    [[nodiscard]] bool IsTag(std::string_view tag) const { return NameHash(tag) == tagHash; }
};

struct AnimatorClipInfo {
    std::shared_ptr<AnimationClip> clip;
    float weight = 0.0f;
};

struct AnimatorTransitionInfo {
    int fullPathHash = 0;
    int nameHash = 0;
    int userNameHash = 0;
    float normalizedTime = 0.0f; // progress of the blend, 0..1
    float duration = 0.0f;       // seconds
    bool anyState = false;

    [[nodiscard]] bool IsUserName(std::string_view name) const {
        return NameHash(name) == userNameHash;
    }
};

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

} // namespace engine
