#include "game/missions/TrainingInput.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/input/Controls.h"
#include "game/missions/TrainingManager.h"

#include <algorithm>
#include <cmath>

namespace Game::GlobalComponent::Training {

std::string TrainingInput::GetContinueMessage() const {
    return "Try it yourself to continue";
}

void TrainingInput::Update() {
    // Only while it shows: the manager activates its object with the hint.
    TrainingManager* manager = TrainingManager::Instance();
    if (manager == nullptr || manager->CurrentTraining() != this || TestableAxis.empty()) {
        return;
    }
    for (TestAxis& axis : TestableAxis) {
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
    if (std::all_of(TestableAxis.begin(), TestableAxis.end(),
                    [](const TestAxis& axis) { return axis.TestComplete; })) {
        EndTraining();
    }
}

void TrainingInput::EndTraining() {
    for (TestAxis& axis : TestableAxis) {
        axis.CurrentHoldTime = 0.0f;
        axis.TestComplete = false;
    }
    if (TrainingManager* manager = TrainingManager::Instance()) {
        manager->TrainingEnd();
    }
}

} // namespace Game::GlobalComponent::Training
