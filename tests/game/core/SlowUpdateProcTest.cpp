/*
 * Pins down at which physics steps a slow update calls back. An Owner component counts its steps
 * and records the step number and delta of each call, and the tests compare those lists after a
 * set number of quarter-second frames. onCall lets a test act inside the callback, once the call
 * has been recorded.
 */
#include "game/core/SlowUpdateProc.h"

#include "engine/core/Component.h"
#include "tests/support/SceneFixture.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Drives a slow update from its physics step, as the owners do.
class Owner : public engine::Component {
public:
    void Awake() override {
        proc.emplace(
            [this] {
                calledAt.push_back(step);
                deltas.push_back(proc->DeltaTime());
                if (onCall) {
                    onCall();
                }
            },
            1.0f);
    }
    void FixedUpdate() override {
        ++step;
        proc->ProceedOnFixedUpdate();
    }

    std::optional<SlowUpdateProc> proc;
    std::function<void()> onCall;
    std::vector<int> calledAt;
    std::vector<float> deltas;
    int step = 0;
};

class SlowUpdateProcTest : public testing_support::SceneFixture {
protected:
    // Quarter-second steps, one per frame.
    SlowUpdateProcTest() : SceneFixture(Frames(0.25f, 0.25f)) {
        owner = Create("Owner")->AddComponent<Owner>();
    }
    Owner* owner = nullptr;
};

TEST_F(SlowUpdateProcTest, OneSecondIntervalOnQuarterStepsCallsAtSteps1_5_9) {
    Step(12);
    EXPECT_EQ(owner->calledAt, (std::vector<int>{1, 5, 9}));
    // Even the first call, at step 1 and before a full second has passed, reports the whole
    // interval.
    for (float delta : owner->deltas) {
        EXPECT_FLOAT_EQ(delta, 1.0f);
    }
}

TEST_F(SlowUpdateProcTest, IntervalSetInsideTheCallbackGovernsTheNextWait) {
    // Set during the call at step 1, the new 0.5 s already applies to the wait that follows: two
    // quarter steps, so the calls come at 1, 3 and 5.
    owner->onCall = [this] { owner->proc->SetUpdateTime(0.5f); };
    Step(6);
    EXPECT_EQ(owner->calledAt, (std::vector<int>{1, 3, 5}));
}

TEST_F(SlowUpdateProcTest, AnIntervalShorterThanTheStepRunsOncePerStep) {
    owner->proc->SetUpdateTime(0.1f);
    Step(4);
    EXPECT_EQ(owner->calledAt, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SlowUpdateProcTest, AFailingCallbackIsLoggedAndRunsAgainAtTheNextStep) {
    owner->onCall = [] { throw std::runtime_error("no road data"); };
    Step(4);
    // Owner records the step before it runs onCall, so calls that throw are listed too.
    EXPECT_EQ(owner->calledAt, (std::vector<int>{1, 2, 3, 4})) << "the countdown stays";
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "no road data"));
    owner->onCall = nullptr;
    Step(5);
    // Step 5 is the first call that succeeds, and only then does the one-second wait of four steps
    // begin, giving 9.
    EXPECT_EQ(owner->calledAt, (std::vector<int>{1, 2, 3, 4, 5, 9})) << "then its interval";
}

} // namespace
