/*
 * Registers a control's settings and its running progress for reflection under the names given as
 * strings, so those strings must keep matching the data that uses them.
 */
#include "game/missions/TestAxis.h"

namespace Game::GlobalComponent::Qwest {

void TestAxis::Reflect(engine::TypeBuilder<TestAxis>& type) {
    type.Name("Game.GlobalComponent.Qwest.TestAxis")
        .Field("AxisName", &TestAxis::AxisName)
        .Field("HoldTime", &TestAxis::HoldTime)
        .Field("CanBeNegative", &TestAxis::CanBeNegative)
        .Field("IsButton", &TestAxis::IsButton)
        .Field("CurrentHoldTime", &TestAxis::CurrentHoldTime)
        .Field("TestComplete", &TestAxis::TestComplete);
}

} // namespace Game::GlobalComponent::Qwest
