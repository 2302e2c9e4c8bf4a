/*
 * Pins down how a delegate treats its list of listeners: which entry a removal takes, what a
 * change during a call affects, and what becomes of destroyed targets and copies. Listeners append
 * numbers to a vector, so one comparison shows both who was called and in what order.
 */
#include "engine/core/Delegate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::Delegate;

struct Listener : engine::Component {
    std::vector<int>* calls = nullptr;
    int id = 0;
    // Encodes listener and argument together: id 1 called with 5 records 105. The other method
    // records the negated argument, so the two cannot be confused.
    void OnValue(int v) { calls->push_back(id * 100 + v); }
    void Other(int v) { calls->push_back(-v); }
};

using DelegateTest = testing_support::SceneFixture;

TEST_F(DelegateTest, AddRemoveByTargetAndMethodRemovesTheLastMatch) {
    std::vector<int> calls;
    auto* a = Create()->AddComponent<Listener>();
    a->calls = &calls;
    a->id = 1;
    Delegate<void(int)> onValue;
    onValue.Add(a, &Listener::OnValue);
    onValue.Add(a, &Listener::Other);
    onValue.Add(a, &Listener::OnValue);
    EXPECT_TRUE(onValue.Contains(a, &Listener::Other));
    // The list is OnValue, Other, OnValue. Removing the last match leaves 105 before -5; removing
    // the first would reverse them.
    EXPECT_TRUE(onValue.Remove(a, &Listener::OnValue));
    onValue(5);
    EXPECT_EQ(calls, (std::vector<int>{105, -5}));
    EXPECT_TRUE(onValue.Remove(a, &Listener::OnValue));
    EXPECT_FALSE(onValue.Remove(a, &Listener::OnValue));
}

TEST_F(DelegateTest, InvocationWalksTheListAsItWasWhenItBegan) {
    std::vector<int> calls;
    Delegate<void(int)> onValue;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second has been added.
    engine::DelegateToken second;
    onValue.Add([&](int v) {
        calls.push_back(v);
        onValue.Remove(second); // removed during the call: still called this time
        onValue.Add([&](int) { calls.push_back(99); }); // added during the call: not this time
    });
    second = onValue.Add([&](int v) { calls.push_back(v + 1); });
    onValue(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    // The first listener runs again and adds another 99 listener, which also has to wait, so only
    // one 99 appears.
    onValue(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 99}));
}

TEST_F(DelegateTest, DestroyedTargetIsNeverCalled) {
    std::vector<int> calls;
    engine::GameObject* object = Create();
    auto* listener = object->AddComponent<Listener>();
    listener->calls = &calls;
    Delegate<void(int)> onValue;
    onValue.Add(listener, &Listener::OnValue);
    // This lambda never uses the listener; only the target passed with it ties it to the object's
    // lifetime.
    onValue.Add(listener, [&](int v) { calls.push_back(v); });
    engine::Object::DestroyImmediate(object);
    onValue(3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelegateTest, CopiesStartWithoutListeners) {
    Delegate<void()> original;
    int calls = 0;
    original.Add([&] { ++calls; });
    Delegate<void()> copy(original);
    copy();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.empty());
    original();
    EXPECT_EQ(calls, 1);
}

} // namespace
