#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// An NPC transformer's car: its vehicle health starts as the robot template's.
class CarTransformer : public engine::Component {
public:
    void Start() override;

    // The robot template whose health entity the car copies.
    engine::Ptr<engine::GameObject> NPCRobotPrefab;
};
