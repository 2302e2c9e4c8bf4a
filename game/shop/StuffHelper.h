#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The attach points of a player model for clothes and accessories. For now the bone links and
// the clothes worn by default.
class StuffHelper : public engine::Component {
public:
    engine::Ptr<engine::Transform> Chest;
    engine::Ptr<engine::Transform> Spine;
    engine::Ptr<engine::Transform> UpperArm;
    engine::Ptr<engine::Transform> ForeArm;
    std::vector<engine::Ptr<engine::GameObject>> DefaultClotheses;
};
