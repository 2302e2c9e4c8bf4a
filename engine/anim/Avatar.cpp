/*
 * Stores the skeleton's bone names in an array indexed by humanoid bone, filled once by
 * CreateHuman and read through BoneName.
 */
#include "engine/anim/Avatar.h"

namespace engine {

std::shared_ptr<Avatar>
Avatar::CreateHuman(std::string name,
                    const std::vector<std::pair<HumanBodyBones, std::string>>& bones) {
    auto avatar = std::make_shared<Avatar>(std::move(name));
    for (const auto& [bone, boneName] : bones) {
        if (bone != HumanBodyBones::LastBone) {
            // If a bone is listed twice, the later name wins.
            avatar->bones_[static_cast<std::size_t>(bone)] = boneName;
        }
    }
    avatar->isHuman_ = true;
    avatar->isValid_ = !avatar->BoneName(HumanBodyBones::Hips).empty();
    return avatar;
}

const std::string& Avatar::BoneName(HumanBodyBones bone) const {
    static const std::string none;
    // LastBone is the array's size, so indexing with it would run past the end.
    if (bone == HumanBodyBones::LastBone) {
        return none;
    }
    return bones_[static_cast<std::size_t>(bone)];
}

} // namespace engine
