/*
 * Turns controller descriptions in JSON into animator controllers and checks both outcomes. A good
 * text is loaded, given to an animator and stepped in 0.1 s frames, so that its blend tree,
 * transitions, behaviour, nested machine and root motion are proved by running rather than by
 * inspecting the loaded data. Clips may be declared in the text or supplied by a lookup function.
 * A bad text yields a null controller and an error in the log that names the offending part.
 */
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/BlendTree.h"
#include "engine/core/Transform.h"
#include "engine/serial/JsonValue.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

namespace {

using namespace engine;
using anim_test::AnimatorFixture;

// State behaviour the loader can create from its type name. Load receives the JSON fields, and a
// missing "damage" leaves the default of 0; enters counts entries so the test can tell one entry
// from repeated ones.
class Hits : public StateBehaviour<Hits> {
public:
    void Load(const JsonValue& fields) override {
        if (const JsonValue* v = fields.Find("damage")) {
            damage = static_cast<float>(v->AsNumber());
        }
    }
    void OnStateEnter(Animator*, const AnimatorStateInfo&, int) override { ++enters; }
    float damage = 0.0f;
    int enters = 0;
};

// One controller that uses most features at once. Velocity blends Idle into Walk, DoAction
// switches between Locomotion and Action, and Die cuts in from any state. Dying names no default
// state, so entering it lands on Fall, its first and only one. The event at 1.0 s in DummyAction
// is not reached by the test, which leaves that state much earlier.
constexpr const char* kController = R"json({
  "name": "Boss",
  "parameters": [
    {"name": "Velocity", "type": "Float"},
    {"name": "DoAction", "type": "Bool"},
    {"name": "Die", "type": "Trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Walk", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 1.5]}},
    {"name": "DummyAction", "length": 2,
     "events": [{"time": 1.0, "function": "Action"}]}
  ],
  "layers": [{
    "name": "Base Layer",
    "stateMachine": {
      "defaultState": "Locomotion",
      "states": [
        {"name": "Locomotion",
         "motion": {"blend": "1D", "parameter": "Velocity",
                    "children": [{"motion": "Idle", "threshold": 0},
                                 {"motion": "Walk", "threshold": 1}]},
         "transitions": [{"to": "Action", "duration": 0,
                          "conditions": [{"parameter": "DoAction", "mode": "If"}]}]},
        {"name": "Action", "tag": "Attack", "motion": "DummyAction",
         "behaviours": [{"type": "Hits", "damage": 12}],
         "transitions": [{"to": "Locomotion", "duration": 0.2,
                          "conditions": [{"parameter": "DoAction", "mode": "IfNot"}]}]}
      ],
      "stateMachines": [
        {"name": "Dying", "states": [{"name": "Fall", "motion": "Idle"}]}
      ],
      "anyStateTransitions": [{"toMachine": "Dying", "duration": 0, "canTransitionToSelf": false,
                               "conditions": [{"parameter": "Die", "mode": "If"}]}]
    }
  }]
})json";

class AnimatorControllerLoaderTest : public AnimatorFixture {
protected:
    // The controller text refers to the behaviour by name, so the name has to be registered before
    // a test body loads it. This runs once per test of the fixture, so registering the same name
    // again must be harmless.
    AnimatorControllerLoaderTest() { StateMachineBehaviour::RegisterType<Hits>("Hits"); }
};

TEST_F(AnimatorControllerLoaderTest, ReadsAControllerThatRuns) {
    auto loaded = AnimatorControllerLoader::FromJson(kController);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->name(), "Boss");
    EXPECT_EQ(loaded->parameters().size(), 3u);
    EXPECT_EQ(loaded->animationClips().size(), 3u);

    animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(loaded);
    animator->SetApplyRootMotion(true);
    // Velocity 1 sits on Walk's threshold, so Walk has the full weight: 1.5 m/s over ten frames of
    // 0.1 s moves the object 1.5 m.
    animator->SetFloat("Velocity", 1.0f);
    Step(10);
    EXPECT_TRUE(In("Locomotion"));
    EXPECT_NEAR(object->transform()->position().z, 1.5f, 1e-3f);

    animator->SetBool("DoAction", true);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Attack"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    EXPECT_FLOAT_EQ(animator->GetBehaviour<Hits>()->damage, 12.0f);
    EXPECT_EQ(animator->GetBehaviour<Hits>()->enters, 1);

    // DoAction is still true here, so only the any-state transition can explain leaving Action.
    animator->SetTrigger("Die");
    Step();
    EXPECT_TRUE(In("Base Layer.Dying.Fall"));
    // Fall was entered at time 0 on the previous frame, so three more frames of its 1 s clip give
    // 0.3.
    Step(3);
    EXPECT_TRUE(In("Fall"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorControllerLoaderTest, ClipsMayComeFromOutside) {
    constexpr const char* text = R"({"layers": [{"stateMachine": {"states": [
        {"name": "Wave", "motion": "SharedWave"}]}}]})";
    // The text has no "clips" list, so the name can only be resolved by the lookup function. The
    // comparison is by pointer: the controller holds the supplied clip itself, not a copy.
    auto shared = Clip("SharedWave", 3.0f);
    auto loaded = AnimatorControllerLoader::FromJson(
        text, [&](std::string_view name) { return name == "SharedWave" ? shared : nullptr; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->animationClips().front(), shared);
}

// A text to be refused. The name labels the test case, and the message is a fragment that must
// occur in a logged error.
struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

class BadControllerTest : public AnimatorFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadControllerTest, IsRefusedWithAClearError) {
    const BadCase& c = GetParam();
    EXPECT_EQ(AnimatorControllerLoader::FromJson(c.text), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.message)) << log().Entries().back().message;
}

// Each text breaks one rule under test and stays otherwise small. BadParameterType also has an
// empty layer list, so the parameter's error must be logged regardless of that. The last argument
// names the tests after the cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerTest,
    ::testing::Values(
        BadCase{"NotJson", "{", "Error while parsing"},
        BadCase{"NoLayers", "{\"name\": \"x\"}", "at least one layer"},
        BadCase{"UnknownClip",
                R"({"layers": [{"stateMachine": {"states": [{"name": "A", "motion": "Gone"}]}}]})",
                "unknown clip \"Gone\""},
        BadCase{"UnknownState",
                R"({"layers": [{"stateMachine": {"states": [{"name": "A",
                    "transitions": [{"to": "B", "hasExitTime": true}]}]}}]})",
                "unknown state \"B\""},
        BadCase{"BadParameterType",
                R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": []})",
                "unknown parameter type \"Vector\""},
        BadCase{"UnknownBehaviour",
                R"({"layers": [{"stateMachine": {"states": [{"name": "A",
                    "behaviours": [{"type": "Nope"}]}]}}]})",
                "unknown state behaviour \"Nope\""},
        BadCase{"WrongKind", R"({"layers": [{"name": 5, "stateMachine": {}}]})",
                "\"name\" must be a text"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
