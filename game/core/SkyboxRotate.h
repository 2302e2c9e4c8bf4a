#pragma once

#include "engine/core/Component.h"

// Turns the sky slowly: 0.35 degrees per second since the game started.
class SkyboxRotate : public engine::Component {
public:
    void FixedUpdate() override;
};
