// The on-screen frame rate.

#include "game/ui/FPSCounter.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

namespace {

class FPSCounterTest : public testing_support::SceneFixture {};

TEST_F(FPSCounterTest, EveryHalfSecondOfRealTimeShowsTheFramesCountedInIt) {
    engine::GameObject* object = Create("FPS");
    auto* text = object->AddComponent<engine::ui::Text>();
    object->AddComponent<FPSCounter>();
    Step(14);
    EXPECT_EQ(text->text(), "") << "not half a second yet";
    RunFor(1.0f);
    EXPECT_EQ(text->text(), "30 FPS") << "1/30 s frames";

    // Real time: a stopped game still shows its frame rate.
    engine::Time::SetTimeScale(0.0f);
    text->SetText("");
    RunFor(0.6f);
    EXPECT_EQ(text->text(), "30 FPS");
}

} // namespace
