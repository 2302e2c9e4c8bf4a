/*
 * Tests coroutines run by a component: what each kind of wait holds back, how one routine awaits
 * another, and what ends a routine early. Starting a routine runs it at once up to its first wait;
 * after that the frame resumes it at the point its wait names. The component records progress in a
 * list of steps and a frame counter, which the tests compare after stepping the world.
 */
#include "engine/time/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <vector>

namespace {

using engine::Routine;
using engine::Time;

class Runner : public engine::Component {
public:
    std::vector<std::string> steps;
    int frames = 0;

    Routine WaitGameSecond() {
        steps.push_back("begin");
        co_await engine::WaitForSeconds(1.0f);
        steps.push_back("game second");
    }
    Routine WaitRealSecond() {
        co_await engine::WaitForSecondsRealtime(1.0f);
        steps.push_back("real second");
    }
    Routine Child() {
        steps.push_back("child begin");
        co_await engine::WaitForNextFrame{};
        steps.push_back("child end");
    }
    Routine Parent() {
        steps.push_back("parent begin");
        co_await Child();
        steps.push_back("parent end");
    }
    Routine CountFrames() {
        // Never finishes by itself, so it runs until it is stopped or its object is switched off
        // or destroyed. The first count happens inside StartRoutine, which makes frames one higher
        // than the number of steps taken.
        for (;;) {
            ++frames;
            co_await engine::WaitForNextFrame{};
        }
    }
    Routine Throws() {
        co_await engine::WaitForNextFrame{};
        // Thrown after a wait, so the exception surfaces while the frame resumes the routine and
        // not inside StartRoutine.
        throw std::runtime_error("boom");
    }
    Routine Phases() {
        co_await engine::WaitForFixedUpdate{};
        steps.push_back(Time::inFixedTimeStep() ? "fixed" : "not fixed");
        co_await engine::WaitForEndOfFrame{};
        steps.push_back("end of frame");
        // The counter is advanced by CountFrames, so this wait ends only if that routine runs
        // alongside on the same component.
        co_await engine::WaitUntil([this] { return frames >= 5; });
        steps.push_back("until");
    }
};

using RoutineTest = testing_support::SceneFixture;

TEST_F(RoutineTest, GameTimeWaitStopsAtTimeScaleZeroWhileRealTimeWaitRuns) {
    auto* runner = Create()->AddComponent<Runner>();
    Time::SetTimeScale(0.0f);
    runner->StartRoutine(runner->WaitGameSecond());
    runner->StartRoutine(runner->WaitRealSecond());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"})) << "runs at once to its wait";
    // Two seconds of frames are enough for the real-time wait, while the game-time wait makes no
    // progress and still needs its full second afterwards.
    RunFor(2.0f);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "real second"}));
    Time::SetTimeScale(1.0f);
    RunFor(1.05f);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin", "real second", "game second"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndParentResumesAfterIt) {
    auto* runner = Create()->AddComponent<Runner>();
    runner->StartRoutine(runner->Parent());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"parent begin", "child begin"}));
    Step();
    // The parent goes on in the same frame in which the child ends, without a frame of its own in
    // between.
    EXPECT_EQ(runner->steps,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    engine::GameObject* object = Create();
    auto* runner = object->AddComponent<Runner>();
    runner->StartRoutine(runner->CountFrames());
    Step(3);
    // One count at the start plus three frames. The disabled component still adds a fifth, and
    // nothing is added once the object is inactive.
    EXPECT_EQ(runner->frames, 4);
    runner->SetEnabled(false);
    Step();
    EXPECT_EQ(runner->frames, 5);
    object->SetActive(false);
    Step(3);
    EXPECT_EQ(runner->frames, 5);
    object->SetActive(true);
    Step();
    EXPECT_EQ(runner->frames, 5) << "a stopped routine does not come back";
    // A fresh routine is started so that destruction, and not the earlier deactivation, is what
    // brings the running count to zero.
    runner->StartRoutine(runner->CountFrames());
    engine::Object::Destroy(object);
    Step(2);
    EXPECT_EQ(world().RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithTheEngineMessage) {
    engine::GameObject* object = Create("Sleeper");
    auto* runner = object->AddComponent<Runner>();
    object->SetActive(false);
    EXPECT_FALSE(runner->StartRoutine(runner->CountFrames()).valid());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Coroutine couldn't be started because the the game object "
                               "'Sleeper' is inactive!"));
}

TEST_F(RoutineTest, StopRoutineByHandleLeavesTheOthers) {
    auto* runner = Create()->AddComponent<Runner>();
    auto counting = runner->StartRoutine(runner->CountFrames());
    runner->StartRoutine(runner->WaitGameSecond());
    runner->StopRoutine(counting);
    RunFor(1.1f);
    // Only the count made at the start remains, while the other routine still reaches its end
    // after a second.
    EXPECT_EQ(runner->frames, 1);
    EXPECT_EQ(runner->steps.back(), "game second");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    auto* runner = Create()->AddComponent<Runner>();
    runner->StartRoutine(runner->Throws());
    runner->StartRoutine(runner->CountFrames());
    Step(2);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "boom"));
    // One count at the start plus two frames: the failure of the routine started before it costs
    // this one nothing.
    EXPECT_EQ(runner->frames, 3);
}

TEST_F(RoutineTest, FixedEndOfFrameAndConditionWaitsResumeAtTheirPoints) {
    auto* runner = Create()->AddComponent<Runner>();
    runner->StartRoutine(runner->Phases());
    runner->StartRoutine(runner->CountFrames());
    Step();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"fixed", "end of frame"}));
    // The counter is 2 after the first frame and 4 after these two, still below 5. The next frame
    // brings it to 5 and lets the condition pass.
    Step(2);
    EXPECT_EQ(runner->steps.size(), 2u);
    Step(2);
    EXPECT_EQ(runner->steps.back(), "until");
}

} // namespace
