#pragma once

#include "engine/core/Reflection.h"

#include <string>

namespace Game::GlobalComponent::Qwest {

// One control an input training waits for: held (a button pressed, an axis above 0, or away
// from 0 when CanBeNegative) for HoldTime seconds in all.
struct TestAxis {
    std::string AxisName;
    float HoldTime = 2.0f;
    bool CanBeNegative = false;
    bool IsButton = false;
    float CurrentHoldTime = 0.0f;
    bool TestComplete = false;

    static void Reflect(engine::TypeBuilder<TestAxis>& type);
};

} // namespace Game::GlobalComponent::Qwest
