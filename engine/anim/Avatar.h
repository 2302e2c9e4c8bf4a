#pragma once

#include "engine/core/Object.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    UpperChest,
    LastBone
};

// The map from the humanoid bones to the bone names of a model's skeleton.
class Avatar : public Object {
public:
    Avatar() = default;
    explicit Avatar(std::string name) : Object(std::move(name)) {}

    // A humanoid avatar from (bone, transform name) pairs; it needs at least the hips.
    [[nodiscard]] static std::shared_ptr<Avatar>
    CreateHuman(std::string name, const std::vector<std::pair<HumanBodyBones, std::string>>& bones);

    [[nodiscard]] bool isHuman() const { return isHuman_; }
    [[nodiscard]] bool isValid() const { return isValid_; }
    // Empty when the bone is not mapped.
    [[nodiscard]] const std::string& BoneName(HumanBodyBones bone) const;

private:
    bool isHuman_ = false;
    bool isValid_ = true;
    std::array<std::string, static_cast<std::size_t>(HumanBodyBones::LastBone)> bones_;
};

} // namespace engine
