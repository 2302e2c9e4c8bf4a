#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The attach points of a player model for clothes and accessories: the bone links (a
// motorbike's handlebar also bends both arms, the spine and the chest through them) and the
// clothes worn by default.
class StuffHelper : public engine::Component {
public:
    engine::Ptr<engine::Transform> Chest;
    engine::Ptr<engine::Transform> Spine;
    engine::Ptr<engine::Transform> RightUpperArm;
    engine::Ptr<engine::Transform> RightForeArm;
    engine::Ptr<engine::Transform> LeftUpperArm;
    engine::Ptr<engine::Transform> LeftForeArm;
    std::vector<engine::Ptr<engine::GameObject>> DefaultClotheses;
};
