#include "game/missions/TrainingInputTask.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/input/Controls.h"
#include "game/quests/Updater.h"

#include <algorithm>
#include <cmath>

namespace Game::GlobalComponent::Qwest {

TrainingInputTask::~TrainingInputTask() {
    if (waiting) {
        Updater::RemoveWaiting(this);
    }
}

void TrainingInputTask::TaskStart() {
    // No dialog and no text: the tutorial shows its own.
    if (!waiting) {
        Updater::AddWaiting(this);
        waiting = true;
    }
}

void TrainingInputTask::UpdateWaiting() {
    if (!waiting) {
        return;
    }
    if (TestableAxis.empty()) {
        engine::Log::Error("Miss axes");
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
        MoveToNext();
    }
}

void TrainingInputTask::Finished() {
    StopWaiting();
    BaseTask::Finished();
}

void TrainingInputTask::Failed() {
    // A failed or cancelled quest must not be moved on by the controls.
    StopWaiting();
    BaseTask::Failed();
}

void TrainingInputTask::StopWaiting() {
    if (waiting) {
        Updater::RemoveWaiting(this);
        waiting = false;
    }
}

void TrainingInputTask::Reflect(engine::TypeBuilder<TrainingInputTask>& type) {
    type.Name("Game.GlobalComponent.Qwest.TrainingInputTask")
        .Base<BaseTask>()
        .Field("TestableAxis", &TrainingInputTask::TestableAxis)
        .Field("UIelements", &TrainingInputTask::UIelements);
}

} // namespace Game::GlobalComponent::Qwest
