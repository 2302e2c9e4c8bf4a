/*
 * Runs the animator against controllers built in code: parameters, transitions, blending, events,
 * root motion, behaviours, IK and layers. A test adds its parameters and states, calls Start to
 * get an animator playing them, then steps 0.1 s frames and reads back state, weights and pose.
 * Frame order decides the expected numbers: conditions are judged during a Step, and a state
 * entered by a transition stands at time 0 on that frame and advances from the next. Tests of a
 * missing or overriding controller create their animator themselves, because Start would give it
 * the plain one.
 */
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/BlendTree.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

#include <cmath>
#include <string>

namespace {

using namespace engine;
using anim_test::AnimatorFixture;

using AnimatorTest = AnimatorFixture;

// ---- parameters ----

class DampingTest : public AnimatorFixture, public ::testing::WithParamInterface<float> {};

// Damping must follow an exponential, not a fixed share per call, so the result depends on elapsed
// time and not on frame length. After 0.3 s with a damp time of 0.3 s the value has covered 1 -
// 1/e, about 0.632, of the way to 2.
TEST_P(DampingTest, DampedFloatCoversSixtyThreePercentInOneDampTime) {
    controller->AddParameter("Forward", AnimatorControllerParameterType::Float);
    State("Idle", Clip("Idle", 1.0f));
    Start();
    const float dt = GetParam();
    // Rounded, because 0.3 / 0.1 in floats may land just beside 3 and a plain cast could drop a
    // step. The three step sizes give 3, 9 and 15 calls.
    const int steps = static_cast<int>(std::lround(0.3f / dt));
    for (int i = 0; i < steps; ++i) {
        animator->SetFloat("Forward", 2.0f, 0.3f, dt);
    }
    EXPECT_NEAR(animator->GetFloat("Forward") / 2.0f, 1.0f - std::exp(-1.0f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(StepSizes, DampingTest, ::testing::Values(0.1f, 1.0f / 30.0f, 0.02f));

TEST_F(AnimatorTest, ParametersByNameAndHashWithTypeChecks) {
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float).defaultFloat = 1.5f;
    controller->AddParameter("Grounded", AnimatorControllerParameterType::Bool).defaultBool = true;
    controller->AddParameter("Weapon", AnimatorControllerParameterType::Int);
    State("Idle", Clip("Idle", 1.0f));
    Start();
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.5f);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    animator->SetInteger(Animator::StringToHash("Weapon"), 3);
    EXPECT_EQ(animator->GetInteger("Weapon"), 3);
    // Weapon is an Int and Missing does not exist, so each of these two calls is dropped with one
    // warning. That makes the count of 2 below, and Weapon keeps its 3.
    animator->SetFloat("Weapon", 2.0f);
    animator->SetBool("Missing", true);
    EXPECT_EQ(animator->GetInteger("Weapon"), 3);
    EXPECT_EQ(log().Count(LogLevel::Warning), 2);
    // Pins the hash to a literal. Lookups by name and by hash would still agree with each other if
    // the hash function changed, so only this line would notice.
    EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
}

TEST_F(AnimatorTest, WithoutAControllerNothingIsWrittenAndAWarningIsLogged) {
    animator = object->AddComponent<Animator>();
    EXPECT_FALSE(animator->isInitialized());
    animator->SetFloat("Forward", 1.0f);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "not playing an AnimatorController"));
    // An update without a controller has to pass quietly, since a component may exist before its
    // controller is assigned.
    Step();
}

// ---- transitions ----

TEST_F(AnimatorTest, TriggerIsConsumedOnlyByTheTransitionItFires) {
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Ready", AnimatorControllerParameterType::Bool);
    AnimatorState* idle = State("Idle", Clip("Idle", 1.0f));
    AnimatorState* jump = State("Jump", Clip("Jump", 1.0f));
    // Both conditions have to hold. The trigger alone must neither fire the transition nor be used
    // up by the failed attempt.
    idle->AddTransition(jump)
        .When(AnimatorConditionMode::If, 0.0f, "Jump")
        .When(AnimatorConditionMode::If, 0.0f, "Ready")
        .duration = 0.0f;
    Start();
    animator->SetTrigger("Jump");
    Step(3);
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(animator->GetBool("Jump")); // the blocked transition left it set
    animator->SetBool("Ready", true);
    Step();
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, ATriggerFiresOneOfTwoTransitionsAndTheOtherWaits) {
    controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    AnimatorState* idle = State("Idle", Clip("Idle", 1.0f));
    AnimatorState* first = State("First", Clip("First", 1.0f));
    AnimatorState* second = State("Second", Clip("Second", 1.0f));
    idle->AddTransition(first).When(AnimatorConditionMode::If, 0.0f, "Go").duration = 0.0f;
    first->AddTransition(second).When(AnimatorConditionMode::If, 0.0f, "Go").duration = 0.0f;
    Start();
    animator->SetTrigger("Go");
    // Three frames, so that a trigger left set would be noticed: First also leaves on Go and would
    // move on to Second in the second frame.
    Step(3);
    EXPECT_TRUE(In("First"));
    animator->SetTrigger("Go");
    Step();
    EXPECT_TRUE(In("Second"));
}

// Timing of one exit-time transition out of a 1 s clip. Since frames are 0.1 s, the frame number
// divided by ten is the normalised time, and framesBefore and framesAfter are neighbours that
// enclose the moment of firing.
struct ExitTimeCase {
    const char* name;
    float exitTime;
    bool needsFlag;   // a bool condition set at 0.5 s
    int framesBefore; // still in the source after this many 0.1 s frames
    int framesAfter;  // in the destination after this many
};

class ExitTimeTest : public AnimatorFixture, public ::testing::WithParamInterface<ExitTimeCase> {};

TEST_P(ExitTimeTest, FiresWhenTheFractionPassesTheExitTime) {
    const ExitTimeCase& c = GetParam();
    controller->AddParameter("Flag", AnimatorControllerParameterType::Bool);
    AnimatorState* a = State("A", Clip("A", 1.0f));
    AnimatorState* b = State("B", Clip("B", 1.0f));
    AnimatorStateTransition& t = a->AddTransition(b, true);
    t.exitTime = c.exitTime;
    t.duration = 0.0f;
    if (c.needsFlag) {
        t.When(AnimatorConditionMode::If, 0.0f, "Flag");
    }
    Start();
    for (int frame = 1; frame <= c.framesAfter; ++frame) {
        // Set just before the sixth step, so after 0.5 s have played. An exit time of 0.25 has
        // already gone by then.
        if (frame == 6) {
            animator->SetBool("Flag", true);
        }
        Step();
        if (frame == c.framesBefore) {
            EXPECT_TRUE(In("A")) << "frame " << frame;
        }
    }
    EXPECT_TRUE(In("B"));
}

// 0.75 fires between 0.7 and 0.8. 1.55 lies beyond one loop and waits for the second pass, between
// 1.5 and 1.6. With 0.25 and a late flag, the first chance at 0.25 is missed, and the exit time
// comes round again at 1.25, between frames 12 and 13.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimeTest,
                         ::testing::Values(ExitTimeCase{"Fraction", 0.75f, false, 7, 8},
                                           ExitTimeCase{"PastOneLoop", 1.55f, false, 15, 16},
                                           ExitTimeCase{"NextLoopWhenTheFlagIsLate", 0.25f, true,
                                                        12, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, NormalisedTimeCountsWholeLoopsPlusTheFraction) {
    controller->AddParameter("Fast", AnimatorControllerParameterType::Float).defaultFloat = 2.0f;
    State("Run", Clip("Run", 1.0f));
    Start();
    Step(25);
    // 25 frames make 2.5 s on a 1 s clip: two whole loops and a half. Callers take the position
    // within the loop from the fraction, so the whole part must be kept.
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f);
    EXPECT_NEAR(info.normalizedTime - std::floor(info.normalizedTime), 0.5f, 1e-4f);
    EXPECT_TRUE(info.loop);
    EXPECT_TRUE(info.IsName("Base Layer.Run"));

    AnimatorState* run = controller->FindState(0, Animator::StringToHash("Run"));
    // Changed on a controller that is already playing. With Fast at 2 the next 0.5 s count double
    // and add 1.0, while the reported length shrinks to 1 / 2 = 0.5 s.
    run->speedParameterActive = true;
    run->speedParameter = "Fast";
    Step(5);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 3.5f, 1e-4f);
    EXPECT_NEAR(info.length, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, NonLoopingStatesAlsoPassOne) {
    State("Once", Clip("Once", 2.0f, false));
    Start();
    // 5 s on a 2 s clip gives 2.5. The time keeps running although the clip has ended, which lets
    // exit times above 1 work on clips that do not loop.
    Step(50);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, TransitionsBlendOverTheirDurationAndReportTheNextState) {
    controller->AddParameter("Move", AnimatorControllerParameterType::Bool);
    AnimatorState* idle = State("Idle", Clip("Idle", 1.0f));
    AnimatorState* walk = State("Walk", Clip("Walk", 1.0f));
    walk->tag = "Locomotion";
    AnimatorStateTransition& t = idle->AddTransition(walk);
    t.When(AnimatorConditionMode::If, 0.0f, "Move");
    t.hasFixedDuration = false;
    t.duration = 0.25f; // of Idle's 1 s
    Start();
    animator->SetBool("Move", true);
    // The transition starts on this frame with nothing elapsed, so Idle is still the current state
    // and Walk is reported as the next one.
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsTag("Locomotion"));
    EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).duration, 0.25f, 1e-5f);
    // 0.1 s of the 0.25 s blend is 0.4 for Walk, which leaves 0.6 for Idle.
    Step();
    auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NEAR(clips[0].weight, 0.6f, 1e-4f);
    EXPECT_NEAR(animator->GetNextAnimatorClipInfo(0)[0].weight, 0.4f, 1e-4f);
    // At 0.3 s the blend is over and Walk becomes current. It has been playing since the blend
    // began, so its time is 0.3 and not 0.
    Step(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In("Walk"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, AnyStateTransitionsCutInUnlessTheyWouldRestartTheirState) {
    controller->AddParameter("Dead", AnimatorControllerParameterType::Bool);
    State("Idle", Clip("Idle", 1.0f));
    AnimatorState* die = State("Die", Clip("Die", 1.0f, false));
    AnimatorStateTransition& t = base->AddAnyStateTransition(die);
    t.When(AnimatorConditionMode::If, 0.0f, "Dead");
    t.duration = 0.0f;
    // Dead stays true, so without this the transition would fire again on later frames and hold
    // Die at its start.
    t.canTransitionToSelf = false;
    Start();
    animator->SetBool("Dead", true);
    // The first frame enters Die at time 0 and three more bring it to 0.3; a restart along the way
    // would show as a smaller value.
    Step(4);
    EXPECT_TRUE(In("Die"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeByNameAndHashTakeEffectAtTheNextUpdate) {
    State("Idle", Clip("Idle", 1.0f));
    State("Attack", Clip("Attack", 2.0f));
    Start();
    Step();
    // The request is only stored, so the state is still Idle until the next step. That step starts
    // Attack at 0.5 and also advances it: 0.1 s of 2 s is 0.05, giving 0.55.
    animator->Play("Attack", 0, 0.5f);
    EXPECT_TRUE(In("Idle"));
    Step();
    EXPECT_TRUE(In("Attack"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-4f);
    animator->Play("Attack"); // already playing: keeps its time
    Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);

    // Given in seconds, not as a fraction of the clip. One frame starts the fade and five more
    // complete its 0.5 s.
    animator->CrossFadeInFixedTime(Animator::StringToHash("Idle"), 0.5f);
    Step();
    EXPECT_TRUE(animator->IsInTransition(0));
    Step(5);
    EXPECT_TRUE(In("Idle"));
    animator->Play("Nowhere");
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "State could not be found"));
}

// A transition that targets a machine does not name a state; the machine's entry decides. Entry
// transitions are tried first, and when none holds the default state is taken, here Sit, the first
// one added. Exit leads back to the default state of the parent, Idle.
TEST_F(AnimatorTest, SubStateMachinesAreEnteredThroughTheirEntryAndLeftThroughExit) {
    controller->AddParameter("Drive", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Crash", AnimatorControllerParameterType::Bool);
    AnimatorState* idle = State("Idle", Clip("Idle", 1.0f));
    AnimatorStateMachine* vehicle = base->AddStateMachine("Vehicle");
    AnimatorState* sit = State("Sit", Clip("Sit", 1.0f), vehicle);
    AnimatorState* dead = State("DeadInCar", Clip("Dead", 1.0f), vehicle);
    vehicle->AddEntryTransition(dead).AddCondition(AnimatorConditionMode::If, 0.0f, "Crash");
    idle->AddTransition(vehicle).When(AnimatorConditionMode::If, 0.0f, "Drive").duration = 0.0f;
    sit->AddExitTransition(true).exitTime = 0.5f;
    // The exit transition is the last one added to Sit, so this reaches the one created on the
    // line above.
    sit->transitions.back()->duration = 0.0f;
    Start();
    animator->SetTrigger("Drive");
    Step();
    EXPECT_TRUE(In("Sit"));
    EXPECT_TRUE(In("Base Layer.Vehicle.Sit"));
    // Sit was entered at time 0. Six frames reach 0.6, clear of the exit time of 0.5, so rounding
    // at the exact edge cannot matter.
    Step(6);
    EXPECT_TRUE(In("Idle"));

    // Same way in, but now the entry transition's condition holds and wins over the default state.
    animator->SetBool("Crash", true);
    animator->SetTrigger("Drive");
    Step();
    EXPECT_TRUE(In("DeadInCar"));
}

TEST_F(AnimatorTest, BlendTreesWeighTheirClipsByTheParameter) {
    controller->AddParameter("Forward", AnimatorControllerParameterType::Float).defaultFloat =
        0.25f;
    auto tree = std::make_shared<BlendTree>("Move");
    tree->blendParameter = "Forward";
    tree->AddChild(Clip("Idle", 1.0f), 0.0f);
    tree->AddChild(Clip("Run", 3.0f), 1.0f);
    State("Move", tree);
    Start();
    // Forward is 0.25 between thresholds 0 and 1, so Idle weighs 0.75 and Run 0.25. The state's
    // length is the weighted mean of the clips: 0.75 * 1 + 0.25 * 3 = 1.5 s.
    Step();
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NEAR(clips[0].weight, 0.75f, 1e-5f);
    EXPECT_NEAR(clips[1].weight, 0.25f, 1e-5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).length, 1.5f, 1e-5f);
}

// ---- events, root motion, overrides ----

class Receiver : public Component {
public:
    // Animation events look methods up by the names given here, not by the C++ names, so "Step"
    // reaches Footstep.
    static void RegisterMethods(MethodTable& table) {
        table.Add("Step", &Receiver::Footstep);
        table.Add("Hit", &Receiver::Hit);
    }
    void Footstep() { ++steps; }
    void Hit(float power) { lastPower = power; }
    int steps = 0;
    float lastPower = 0.0f;
};

// An event at eventTime on a 1 s clip, played for a number of 0.1 s frames, and the calls expected
// in total.
struct EventCase {
    const char* name;
    float eventTime;
    bool loop;
    int frames;
    int calls;
};

class AnimationEventTest : public AnimatorFixture,
                           public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimationEventTest, CallsTheMethodOncePerPass) {
    const EventCase& c = GetParam();
    auto clip = Clip("Walk", 1.0f, c.loop);
    AnimationEvent e;
    e.time = c.eventTime;
    e.functionName = "Step";
    clip->AddEvent(e);
    State("Walk", clip);
    auto* receiver = object->AddComponent<Receiver>();
    Start();
    Step(c.frames);
    EXPECT_EQ(receiver->steps, c.calls);
}

// 3.2 s of looping passes 0.55, 1.55 and 2.55. An event at 0 fires on the very first frame and
// again at 1.0 and 2.0; 21 frames leave a margin behind the last. Without a loop the time runs on
// past the end, yet an event is called once, even when it lies exactly on the end.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationEventTest,
                         ::testing::Values(EventCase{"MidLoop", 0.55f, true, 32, 3},
                                           EventCase{"AtStart", 0.0f, true, 21, 3},
                                           EventCase{"OnceWithoutLoop", 0.55f, false, 40, 1},
                                           EventCase{"AtTheEnd", 1.0f, false, 40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EventsPassTheirArgumentAndReportMissingReceivers) {
    auto clip = Clip("Punch", 1.0f);
    AnimationEvent hit;
    hit.time = 0.15f;
    hit.functionName = "Hit";
    // Selects the float field as what is passed to the method.
    hit.argument = AnimationEventArgument::Float;
    hit.floatParameter = 7.5f;
    clip->AddEvent(hit);
    AnimationEvent lost;
    lost.time = 0.15f;
    lost.functionName = "Nobody";
    clip->AddEvent(lost);
    State("Punch", clip);
    auto* receiver = object->AddComponent<Receiver>();
    Start();
    // The events lie between the frames at 0.1 and 0.2 s, so the second frame crosses them. The
    // one nobody handles costs an error in the log, and the other still arrives.
    Step(2);
    EXPECT_FLOAT_EQ(receiver->lastPower, 7.5f);
    EXPECT_TRUE(log().Contains(LogLevel::Error,
                               "AnimationEvent 'Nobody' on animation 'Punch' has no receiver"));
}

// Has OnAnimatorMove, which makes the animator leave the object where it is and only offer the
// frame's movement. The sum in seen therefore shows what would have been applied.
class MoveOverride : public Component {
public:
    void OnAnimatorMove() override {
        ++calls;
        auto* animator = GetComponent<Animator>();
        seen += animator->deltaPosition();
    }
    int calls = 0;
    Vector3 seen;
};

TEST_F(AnimatorTest, RootMotionMovesTheBodyByVelocityTimesTime) {
    auto clip = Clip("Walk", 1.0f);
    // Velocity in metres per second in the body's own space, then turning speed in degrees per
    // second about each axis.
    clip->SetRootMotion({0.0f, 0.0f, 2.0f}, {0.0f, 18.0f, 0.0f});
    State("Walk", clip);
    // Faces the body along +x, so the clip's forward motion has to appear as world x in
    // velocity().
    object->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Start()->SetApplyRootMotion(true);
    Step();
    EXPECT_NEAR(animator->velocity().x, 2.0f, 1e-3f);
    Step(4);
    // Half a second: 1 m, turning 9 degrees on the way.
    const Vector3 p = object->transform()->position();
    // The path is a slight arc, so the straight distance falls a little short of 2 m/s * 0.5 s = 1
    // m; the tolerance allows for that.
    EXPECT_NEAR(p.magnitude(), 1.0f, 2e-3f);
    EXPECT_GT(p.x, 0.98f);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 99.0f, 1e-2f);
}

TEST_F(AnimatorTest, OnAnimatorMoveTakesOverTheRootMotion) {
    auto clip = Clip("Walk", 1.0f);
    clip->SetRootMotion({0.0f, 0.0f, 2.0f});
    State("Walk", clip);
    auto* mover = object->AddComponent<MoveOverride>();
    Start()->SetApplyRootMotion(true);
    // Five frames at 2 m/s add up to 1 m in the callback, while the object has not moved at all.
    Step(5);
    EXPECT_EQ(mover->calls, 5);
    EXPECT_NEAR(mover->seen.z, 1.0f, 1e-4f);
    EXPECT_EQ(object->transform()->position(), Vector3::zero);
}

TEST_F(AnimatorTest, OverrideControllerChangesTheClipAStatePlays) {
    State("Action", Clip("DummyAction", 1.0f, false));
    // Wraps the controller: states and parameters come from it, and a clip without a replacement
    // plays as it is, which the first length of 1 s shows.
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    overrides->SetName("OverridedAnimator");
    animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(overrides);
    Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    // The key is the name of the original clip, not of the state. The replacement is made while
    // the state plays and must be picked up by the next step, changing both clip and length.
    overrides->Set("DummyAction", Clip("Smash", 2.5f, false));
    Step();
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip->name(), "Smash");
    EXPECT_FLOAT_EQ(clips[0].clip->length(), 2.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.5f);
    EXPECT_EQ(overrides->Get("DummyAction")->name(), "Smash");
}

// ---- behaviours, IK, bones ----

class Counting : public StateBehaviour<Counting> {
public:
    void OnStateEnter(Animator*, const AnimatorStateInfo& info, int) override {
        ++enters;
        enteredFullPath = info.fullPathHash;
    }
    void OnStateUpdate(Animator*, const AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Animator*, const AnimatorStateInfo&, int) override { ++exits; }
    void OnStateMachineEnter(Animator*, int) override { ++machineEnters; }
    int enters = 0;
    int updates = 0;
    int exits = 0;
    int machineEnters = 0;
    int enteredFullPath = 0;
};

TEST_F(AnimatorTest, StateBehavioursGetEnterUpdateExitPerAnimator) {
    controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    AnimatorState* idle = State("Idle", Clip("Idle", 1.0f));
    AnimatorState* shoot = State("Shoot", Clip("Shoot", 1.0f));
    shoot->AddStateMachineBehaviour<Counting>();
    idle->AddTransition(shoot).When(AnimatorConditionMode::If, 0.0f, "Go").duration = 0.0f;
    shoot->AddTransition(idle, true).duration = 0.0f;
    // Just below 1, so the frame at 1.0 s is clearly past it and the result does not hang on
    // rounding.
    shoot->transitions.back()->exitTime = 0.95f;
    Start();
    GameObject* other = Create("Other");
    auto* second = other->AddComponent<Animator>();
    // Shares the controller but never gets the trigger, so its behaviour must stay at zero
    // entries.
    second->SetRuntimeAnimatorController(controller);

    animator->SetTrigger("Go");
    // The first frame enters Shoot, the eleventh finds it at 1.0 s and leaves, and the twelfth
    // runs in Idle. That gives one entry, one exit and ten updates for the 1.0 s it played.
    Step(12);
    auto* mine = animator->GetBehaviour<Counting>();
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, second->GetBehaviour<Counting>());
    EXPECT_EQ(mine->enters, 1);
    EXPECT_EQ(mine->exits, 1);
    EXPECT_EQ(mine->enteredFullPath, Animator::StringToHash("Base Layer.Shoot"));
    EXPECT_EQ(mine->updates, 10);
    EXPECT_EQ(second->GetBehaviour<Counting>()->enters, 0);
}

class LookAtTarget : public Component {
public:
    // IK goals are set from inside the callback. The head weight of 2.5 is out of range on
    // purpose, to show the clamping.
    void OnAnimatorIK(int layerIndex) override {
        layers.push_back(layerIndex);
        auto* animator = GetComponent<Animator>();
        animator->SetLookAtPosition({1.0f, 2.0f, 3.0f});
        animator->SetLookAtWeight(1.0f, 0.2f, 2.5f, 0.0f, 0.5f);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.75f);
    }
    std::vector<int> layers;
};

TEST_F(AnimatorTest, IKPassRunsPerIKLayerAndRecordsTheGoals) {
    State("Idle", Clip("Idle", 1.0f));
    controller->AddLayer("Arms").stateMachine->AddState("Aim");
    // Only this layer asks for the pass, so two frames give two calls, both with index 1 and none
    // for the base layer.
    controller->layer(1).iKPass = true;
    auto* look = object->AddComponent<LookAtTarget>();
    Start();
    Step(2);
    EXPECT_EQ(look->layers, (std::vector<int>{1, 1}));
    const AnimatorIKState& ik = animator->ikState();
    EXPECT_EQ(ik.lookAtPosition, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(ik.headWeight, 1.0f); // weights are clamped to 0..1
    EXPECT_FLOAT_EQ(ik.bodyWeight, 0.2f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.75f);
}

TEST_F(AnimatorTest, BoneTransformsComeFromTheAvatarsNames) {
    State("Idle", Clip("Idle", 1.0f));
    GameObject* hips = Create("hips");
    hips->transform()->SetParent(object->transform());
    GameObject* head = Create("head");
    head->transform()->SetParent(hips->transform());
    Start();
    // Without an avatar there is no mapping from bones to names, even though a child called "head"
    // exists.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr); // generic
    animator->SetAvatar(Avatar::CreateHuman(
        "Robot", {{HumanBodyBones::Hips, "hips"}, {HumanBodyBones::Head, "head"}}));
    // The search goes through the whole hierarchy: head sits under hips, not directly under the
    // animator. A bone the avatar does not map gives null.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), head->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
}

// Settings such as the controller and the root motion flag are copied, while the running state is
// not: the copy has Speed at its default of 0 and stands at the beginning of Idle, although the
// source holds 3 and has played for 0.5 s.
TEST_F(AnimatorTest, CopiesShareTheControllerButStartFresh) {
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    State("Idle", Clip("Idle", 1.0f));
    Start()->SetApplyRootMotion(true);
    animator->SetFloat("Speed", 3.0f);
    Step(5);
    GameObject* copy = Instantiate(object);
    auto* copied = copy->GetComponent<Animator>();
    EXPECT_EQ(copied->runtimeAnimatorController(), controller);
    EXPECT_TRUE(copied->applyRootMotion());
    EXPECT_FLOAT_EQ(copied->GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(copied->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ControllerSwapAndDisableStartOver) {
    controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    State("Idle", Clip("Idle", 1.0f));
    Start();
    animator->SetFloat("Speed", 3.0f);
    // Switching off and on drops what was set at run time, so code that relies on a parameter has
    // to set it again afterwards.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    animator->SetRuntimeAnimatorController(nullptr);
    EXPECT_FALSE(animator->isInitialized());
    Step();
}

TEST_F(AnimatorTest, AnimatePhysicsUpdatesInFixedSteps) {
    State("Idle", Clip("Idle", 1.0f));
    Start()->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
    Step(3); // 0.3 s: fifteen fixed steps of 0.02 s
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, CurvesNamedLikeFloatParametersDriveThem) {
    controller->AddParameter("GroundedSpeedMultiplier", AnimatorControllerParameterType::Float);
    auto clip = Clip("Swim", 1.0f);
    // An empty path means the animator's own object. Because the name matches a Float parameter,
    // the value goes into that parameter: 0.4 after 0.4 s.
    clip->SetCurve("", "GroundedSpeedMultiplier", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    State("Swim", clip);
    Start();
    Step(4);
    EXPECT_NEAR(animator->GetFloat("GroundedSpeedMultiplier"), 0.4f, 1e-4f);
    EXPECT_TRUE(animator->IsParameterControlledByCurve("GroundedSpeedMultiplier"));
}

// A curve's path is looked up again whenever the hierarchy or the clip changes under it: a
// renamed bone stops moving, its replacement by name and a moved-in bone are posed, and a
// curve added to a playing clip takes effect.
TEST_F(AnimatorTest, CurvePathsFollowRenamesMovesAndClipEdits) {
    auto clip = Clip("Bob", 1.0f);
    clip->SetCurve("Hips", "localPosition.y", AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    State("Bob", clip);
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(object->transform(), false);
    Start();
    Step();
    EXPECT_FLOAT_EQ(hips->transform()->localPosition().y, 2.0f);

    hips->SetName("OldHips");
    // Put back to zero, so that a curve still writing to the renamed bone would show up as 2.
    hips->transform()->SetLocalPosition(Vector3::zero);
    GameObject* fresh = GameObject::Create("Hips");
    fresh->transform()->SetParent(object->transform(), false);
    Step();
    EXPECT_FLOAT_EQ(hips->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(fresh->transform()->localPosition().y, 2.0f);

    // Moved out before the other bone gets its name back, so only one "Hips" is left under the
    // object. Its position is cleared for the same reason as above.
    fresh->transform()->SetParent(nullptr);
    fresh->transform()->SetLocalPosition(Vector3::zero);
    hips->SetName("Hips");
    Step();
    EXPECT_FLOAT_EQ(fresh->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(hips->transform()->localPosition().y, 2.0f);

    // Destroyed at once, so the name is free before the next step. The new bone must receive the
    // old y curve as well as the z curve added below, without the state being entered again.
    Object::DestroyImmediate(hips);
    GameObject* spare = GameObject::Create("Hips");
    spare->transform()->SetParent(object->transform(), false);
    clip->SetCurve("Hips", "localPosition.z", AnimationCurve::Constant(0.0f, 1.0f, 3.0f));
    Step();
    EXPECT_FLOAT_EQ(spare->transform()->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(spare->transform()->localPosition().z, 3.0f);
}

TEST_F(AnimatorTest, LayerWeightScalesHowMuchAnUpperLayerPosesTheObject) {
    auto low = Clip("Low", 1.0f);
    low->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    State("Low", low);
    AnimatorControllerLayer& arms = controller->AddLayer("Arms");
    auto high = Clip("High", 1.0f);
    high->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f));
    State("High", high, arms.stateMachine.get());
    Start();
    // Both clips hold constant values, so the x returned after a step depends on the weight alone
    // and not on how long the layers have played.
    auto poseAt = [&](float weight) {
        animator->SetLayerWeight(1, weight);
        Step();
        return object->transform()->localPosition().x;
    };
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f); // an upper layer starts at its default
    EXPECT_FLOAT_EQ(poseAt(0.0f), 0.0f);                // a layer at weight 0 adds nothing
    const float half = poseAt(0.5f);
    const float full = poseAt(1.0f);
    // Only the order is checked, with margins: more weight brings x closer to the upper layer's 10
    // and never beyond it.
    EXPECT_GT(half, 0.5f);
    EXPECT_GT(full, half + 0.5f);
    EXPECT_LE(full, 10.0f);
    // Weights above 1 are clamped, and the base layer ignores attempts to lower it.
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(0, 0.0f); // the base layer always counts fully
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
}

// One blending mode and weight with the results expected after half of the 1 s clips. upperOnly is
// the y that nothing but the upper layer poses.
struct LayerBlendCase {
    AnimatorLayerBlendingMode mode;
    float weight;
    float shared; // a property both layers pose, and a float parameter both drive
    float upperOnly;
};

class LayerBlendTest : public AnimatorFixture,
                       public ::testing::WithParamInterface<LayerBlendCase> {};

// The base layer holds 2; the upper layer rises from 10 at its first key to 15 half way, an
// additive offset of 5. Only the upper layer poses y, reaching 6 half way.
TEST_P(LayerBlendTest, UpperLayerOverridesOrAddsByItsWeight) {
    const LayerBlendCase& c = GetParam();
    controller->AddParameter("Lean", AnimatorControllerParameterType::Float);
    auto low = Clip("Low", 1.0f);
    low->SetCurve("", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    low->SetCurve("", "Lean", AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    State("Low", low);
    AnimatorControllerLayer& upper = controller->AddLayer("Upper");
    upper.blendingMode = c.mode;
    auto high = Clip("High", 1.0f);
    high->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 20.0f));
    high->SetCurve("", "Lean", AnimationCurve::Linear(0.0f, 10.0f, 1.0f, 20.0f));
    high->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 4.0f, 1.0f, 8.0f));
    State("High", high, upper.stateMachine.get());
    // Set before the first step, since an upper layer starts at weight 0 and would add nothing.
    Start()->SetLayerWeight(1, c.weight);
    Step(5);
    EXPECT_NEAR(object->transform()->localPosition().x, c.shared, 1e-4f);
    EXPECT_NEAR(animator->GetFloat("Lean"), c.shared, 1e-4f);
    EXPECT_NEAR(object->transform()->localPosition().y, c.upperOnly, 1e-4f);
}

// Override at half weight goes half way from 2 to 15, which is 8.5; additive adds half of the
// offset 5 to 2, which is 4.5. The property only the upper layer poses takes its full value of 6
// at either weight above 0 and in both modes, and is left at 0 when the weight is 0.
INSTANTIATE_TEST_SUITE_P(
    ModesAndWeights, LayerBlendTest,
    ::testing::Values(LayerBlendCase{AnimatorLayerBlendingMode::Override, 1.0f, 15.0f, 6.0f},
                      LayerBlendCase{AnimatorLayerBlendingMode::Override, 0.5f, 8.5f, 6.0f},
                      LayerBlendCase{AnimatorLayerBlendingMode::Override, 0.0f, 2.0f, 0.0f},
                      LayerBlendCase{AnimatorLayerBlendingMode::Additive, 1.0f, 7.0f, 6.0f},
                      LayerBlendCase{AnimatorLayerBlendingMode::Additive, 0.5f, 4.5f, 6.0f},
                      LayerBlendCase{AnimatorLayerBlendingMode::Additive, 0.0f, 2.0f, 0.0f}),
    [](const ::testing::TestParamInfo<LayerBlendCase>& info) {
        const char* mode =
            info.param.mode == AnimatorLayerBlendingMode::Override ? "Override" : "Additive";
        // Test names may hold only letters, digits and underscores, so the weight is written as a
        // whole percentage: 0.5 gives "OverrideAt50".
        return std::string(mode) + "At" + std::to_string(std::lround(info.param.weight * 100.0f));
    });

} // namespace
