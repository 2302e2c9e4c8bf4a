#pragma once

#include "engine/time/Time.h"
#include "game/input/Controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

// One frame of a training's control test: every control not yet done that is in use (a button
// pressed, an axis above 0, or away from 0 when it may go negative) adds the frame's time to its
// hold and is done at its hold time. True once every control is done.
template <class Axis> bool AdvanceControlHolds(std::vector<Axis>& axes) {
    for (Axis& axis : axes) {
        if (axis.TestComplete) {
            continue;
        }
        bool used = false;
        if (axis.IsButton) {
            used = Controls::GetButton(axis.AxisName);
        } else {
            const float value = Controls::GetAxis(axis.AxisName);
            used = axis.CanBeNegative ? std::abs(value) > 0.0f : value > 0.0f;
        }
        if (used) {
            axis.CurrentHoldTime += engine::Time::deltaTime();
            axis.TestComplete = axis.CurrentHoldTime >= axis.HoldTime;
        }
    }
    return std::all_of(axes.begin(), axes.end(),
                       [](const Axis& axis) { return axis.TestComplete; });
}
