/*
 * Tests calls made by method name: delayed and repeating invokes on a component, and messages sent
 * to one object, up its parents or down its children. A component becomes reachable by listing its
 * methods in a table under string names, while trigger hooks can be sent by name without such an
 * entry. Each scene test attaches components, advances frames through the fixture where time
 * matters, then reads the counters the components kept or the captured log. The last test covers
 * the process-wide development build switch.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Application.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

class Caller : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table) {
        // The string is the key that Invoke and SendMessage look up, so renaming the method alone
        // leaves callers working, while changing the string breaks them.
        table.Add("Tick", &Caller::Tick);
        table.Add("Hit", &Caller::Hit);
    }
    void Tick() { ticks.push_back(engine::Time::time()); }
    void Hit(int damage) { damageTaken += damage; }

    std::vector<float> ticks;
    int damageTaken = 0;
};

// A derived type inherits its base's methods and adds its own.
class LoudCaller : public Caller {
public:
    static void RegisterMethods(engine::MethodTable& table) {
        // Static functions are not virtual, so this list hides the base's one. Without this call
        // "Hit" would be missing here and b->damageTaken would stay 0 in the SendMessage test.
        Caller::RegisterMethods(table);
        table.Add("Shout", &LoudCaller::Shout);
    }
    void Shout() { ++shouts; }
    int shouts = 0;
};

using InvokeAndMessageTest = testing_support::SceneFixture;

TEST_F(InvokeAndMessageTest, InvokeRepeatingKeepsItsCadenceOverTenSeconds) {
    auto* caller = Create()->AddComponent<Caller>();
    caller->InvokeRepeating("Tick", 1.0f, 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Tick"));
    RunFor(10.0f);
    // First at 1 s, then every 0.5 s up to 10 s: 19 calls.
    ASSERT_EQ(caller->ticks.size(), 19u);
    // A call lands on a frame, not on its exact due time, so each end may be off by up to a
    // thirtieth of a second. Checking the last call as well as the first shows that the error does
    // not add up over 18 intervals.
    EXPECT_NEAR(caller->ticks.front(), 1.0f, 1.0f / 30.0f + 1e-4f);
    EXPECT_NEAR(caller->ticks.back(), 10.0f, 1.0f / 30.0f + 1e-4f);
    caller->CancelInvoke("Tick");
    EXPECT_FALSE(caller->IsInvoking());
    RunFor(2.0f);
    EXPECT_EQ(caller->ticks.size(), 19u);
}

TEST_F(InvokeAndMessageTest, InvokeDoesNotAdvanceAtTimeScaleZero) {
    auto* caller = Create()->AddComponent<Caller>();
    caller->Invoke("Tick", 0.5f);
    engine::Time::SetTimeScale(0.0f);
    // Three seconds of frames would be far more than the 0.5 s delay, but game time stands still.
    // The later 0.6 s alone must cover the whole delay.
    RunFor(3.0f);
    EXPECT_TRUE(caller->ticks.empty());
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.6f);
    EXPECT_EQ(caller->ticks.size(), 1u);
    EXPECT_FALSE(caller->IsInvoking("Tick"));
}

TEST_F(InvokeAndMessageTest, InvokeOfUnknownMethodLogsTheEngineError) {
    auto* caller = Create()->AddComponent<Caller>();
    // Even with zero delay the lookup is checked only after a frame has run. The logged name is
    // the component type, a dot and the method.
    caller->Invoke("Nope", 0.0f);
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Trying to Invoke method: Caller.Nope couldn't be called."));
}

TEST_F(InvokeAndMessageTest, DestroyedTargetCancelsItsInvokes) {
    engine::GameObject* object = Create();
    auto* caller = object->AddComponent<Caller>();
    caller->InvokeRepeating("Tick", 0.1f, 0.1f);
    engine::Object::Destroy(object);
    // The object goes at the end of the first frame, before later repeats could fire. From here on
    // caller points to a destroyed component, so only the log is examined.
    RunFor(1.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(InvokeAndMessageTest, SendMessageReachesEveryReceiverWithItsArgument) {
    engine::GameObject* object = Create("Target");
    auto* a = object->AddComponent<Caller>();
    auto* b = object->AddComponent<LoudCaller>();
    object->SendMessage("Hit", 5);
    EXPECT_EQ(a->damageTaken, 5);
    EXPECT_EQ(b->damageTaken, 5);
    // Only LoudCaller lists "Shout". One receiver is enough, so the plain Caller beside it causes
    // no error.
    object->SendMessage("Shout");
    EXPECT_EQ(b->shouts, 1);
    object->SendMessage("Missing", engine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    object->SendMessage("Missing");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SendMessage Missing has no receiver!"));
}

TEST_F(InvokeAndMessageTest, SendMessageUpwardsAndBroadcastWalkTheHierarchy) {
    engine::GameObject* root = Create("Root");
    engine::GameObject* child = Create("Child");
    child->transform()->SetParent(root->transform());
    auto* up = root->AddComponent<Caller>();
    auto* down = child->AddComponent<Caller>();
    // Both directions include the object the message starts from: down gets this 2 itself, and up
    // gets the later 3, giving 2 + 3 = 5 on each.
    child->SendMessageUpwards("Hit", 2);
    EXPECT_EQ(up->damageTaken, 2);
    EXPECT_EQ(down->damageTaken, 2);
    root->BroadcastMessage("Hit", 3);
    EXPECT_EQ(up->damageTaken, 5);
    EXPECT_EQ(down->damageTaken, 5);
}

} // namespace

namespace {

// Overrides the trigger hooks only; registers no method by name.
class TriggerListener : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override {
        ++enters;
        (void)other;
    }
    void OnTriggerExit(engine::Collider*) override { ++exits; }
    int enters = 0;
    int exits = 0;
};

TEST_F(InvokeAndMessageTest, TriggerHooksSentByNameReachTheOverridesOnly) {
    engine::GameObject* object = Create("Trigger");
    auto* listener = object->AddComponent<TriggerListener>();
    object->AddComponent<Caller>(); // keeps the default hooks
    // The typed variable makes the std::any hold an engine::Collider*. Wrapping a bare nullptr
    // would store std::nullptr_t, a different type to whoever unpacks it.
    engine::Collider* none = nullptr;
    object->SendMessage("OnTriggerEnter", std::any(none));
    EXPECT_EQ(listener->enters, 1);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    listener->SendMessage("OnTriggerExit", std::any(none));
    EXPECT_EQ(listener->exits, 1);
    // No component overrides the stay hook: the message has no receiver.
    object->SendMessage("OnTriggerStay", std::any(none));
    EXPECT_TRUE(
        log().Contains(engine::LogLevel::Error, "SendMessage OnTriggerStay has no receiver!"));
}

} // namespace

namespace {

TEST(ApplicationTest, DevelopmentBuildIsOffUntilSwitchedOn) {
    EXPECT_FALSE(engine::Application::isDevelopmentBuild());
    engine::Application::SetDevelopmentBuild(true);
    EXPECT_TRUE(engine::Application::isDevelopmentBuild());
    // The flag is static and outlives the test, so it is put back for tests that run later in the
    // same process.
    engine::Application::SetDevelopmentBuild(false);
}

} // namespace
