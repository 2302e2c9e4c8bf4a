#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class Transform;
}

// The speed lines in front of the camera: they come closer and shiver as the player speeds up.
class SpeedEffect : public engine::Component {
public:
    void Update() override;

    std::vector<engine::Ptr<engine::Transform>> lines;
    float minZPos = -8.0f;
    float maxZPos = -4.0f;
    float lineLocalZPos = 10.0f;
    float deltaZ = 0.5f;
    float deltaRot = 0.5f;
    float velocityForMaxEffect = 20.0f;
    float velocityForEnableEffect = 5.0f;
};
