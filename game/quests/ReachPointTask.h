#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/quests/BaseTask.h"
#include "game/quests/QwestPoint.h"

namespace Game::GlobalComponent::Qwest {

// Walk to a point: a pooled foot trigger of radius R + 1 at PointPosition is the quest's
// target; reaching it moves the quest on.
class ReachPointTask : public BaseTask {
public:
    void TaskStart() override;
    void Finished() override;
    void Failed() override;
    void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override;

    engine::Vector3 PointPosition;
    float AdditionalPointRadius = 0.0f;

    static void Reflect(engine::TypeBuilder<ReachPointTask>& type);

private:
    void ReturnPoint();

    engine::Ptr<QwestPoint> point;
};

} // namespace Game::GlobalComponent::Qwest
