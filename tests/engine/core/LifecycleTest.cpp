/*
 * Pins down when components wake, start, update, switch off and die, and in which order. Most
 * tests attach components that write "object.hook" lines into a journal owned by the fixture, step
 * the world, and compare the lines taken since the last look with an exact list. Others read
 * handles, counters or hook flags, which show how the frame picks the components it calls.
 * Creation order matters throughout, since the expected lists rely on objects made earlier being
 * called earlier.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ptr;

// Points at the running fixture's events, and is null whenever no LifecycleTest is alive. Hooks
// have no other route to the fixture, so Note drops the line when this is null.
std::vector<std::string>* journal = nullptr;

void Note(const Component& c, const std::string& hook) {
    if (journal != nullptr) {
        journal->push_back(c.name() + "." + hook);
    }
}

class Recorder : public Component {
public:
    void Awake() override { Note(*this, "Awake"); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void Start() override { Note(*this, "Start"); }
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void Update() override {
        Note(*this, "Update");
        // Tested first because calling an empty std::function throws. The callback runs after the
        // note is written, so whatever it triggers appears after this object's "Update" line.
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
    void OnDisable() override { Note(*this, "OnDisable"); }
    void OnDestroy() override { Note(*this, "OnDestroy"); }
    std::function<void()> onUpdate;
};

// Wakes, but has no enable or disable hook.
class Waker : public Component {
public:
    void Awake() override { Note(*this, "Awake"); }
};

class LifecycleTest : public testing_support::SceneFixture {
protected:
    // One fixed step per frame keeps the journals short.
    LifecycleTest() : SceneFixture(Frames(0.02f)) { journal = &events; }
    // The destructor body runs before events and the base fixture are destroyed. A hook fired
    // during that later teardown therefore finds null instead of a dead vector.
    ~LifecycleTest() override { journal = nullptr; }

    // Empties the journal as it returns it, so each comparison sees only what happened since the
    // previous call. Tests also call it with the result unused, to drop setup lines.
    std::vector<std::string> Take() {
        auto taken = events;
        events.clear();
        return taken;
    }

    std::vector<std::string> events;
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenUpdates) {
    GameObject* a = Create("A");
    a->AddComponent<Recorder>();
    // On an active object both hooks run inside AddComponent, before any frame. Start waits for
    // the next frame and comes ahead of that frame's first FixedUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
    GameObject* a = Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // A whole frame passes to show that waking depends on activation, not on time.
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->awakeCalled());
    a->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* a = Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    // Switching the component off while its object is inactive fires nothing. Activation later
    // wakes it, as Awake depends on the object alone, but OnEnable, Start and the updates also
    // need the component to be enabled.
    r->SetEnabled(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // OnEnable comes without a second Awake, and the Start that was held back runs in the next
    // frame.
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.FixedUpdate",
                                                "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivationEnablesThem) {
    GameObject* parent = Create("P");
    GameObject* child = Create("C");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Step();
    Take();
    // Only the parent's own flag changes. The child keeps activeSelf true and is merely inactive
    // through its parent, which is why reactivating the parent is enough to bring it back. The
    // parent's hooks come first in both directions.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
}

// Objects whose components are all awake and have no enable hooks are switched without
// a look at each component; one added later still wakes and is enabled by the next switch.
TEST_F(LifecycleTest, ComponentAddedAfterQuietSwitchesWakesOnTheNextOne) {
    GameObject* parent = Create("P");
    GameObject* child = Create("C");
    child->transform()->SetParent(parent->transform());
    Step();
    parent->SetActive(false);
    parent->SetActive(true);
    // An odd number of switches leaves the parent inactive, so the two components added next stay
    // silent until it is activated. The earlier pair lets the engine settle on the quick path that
    // the new components must then undo.
    parent->SetActive(false);
    auto* waker = parent->AddComponent<Waker>();
    auto* recorder = child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "C.Awake", "C.OnEnable"}));
    EXPECT_TRUE(waker->awakeCalled());
    parent->SetActive(false);
    // Waker has no disable hook and leaves no line, while the Recorder below it must still be
    // reached.
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_TRUE(recorder->awakeCalled());
}

// A switched object keeps a list of its subtree to walk: children added, reordered or moved
// away below it, and lists kept by objects inside it, must not go stale.
TEST_F(LifecycleTest, SwitchesFollowHierarchyChangesBelowASwitchedObject) {
    GameObject* p = Create("P");
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    a->transform()->SetParent(p->transform());
    b->transform()->SetParent(p->transform());
    for (GameObject* object : {p, a, b}) {
        object->AddComponent<Recorder>();
    }
    Step();
    // Both P and A are switched before the hierarchy changes, so that each may already hold a list
    // of its subtree. Without this the edits below would have nothing to make stale.
    p->SetActive(false);
    p->SetActive(true);
    a->SetActive(false);
    a->SetActive(true);
    GameObject* d = Create("D");
    d->AddComponent<Recorder>();
    // D goes two levels below P, so the change has to reach the list of A and also that of P above
    // it.
    d->transform()->SetParent(a->transform());
    // Moves B ahead of A without adding or removing anything. The expected walk is parent first,
    // then each child with its own subtree: P, B, A, D.
    b->transform()->SetAsFirstSibling();
    Take();
    p->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "B.OnDisable", "A.OnDisable",
                                                "D.OnDisable"}));
    p->SetActive(true);
    Take();
    a->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "D.OnDisable"}));
    // A is already inactive, so moving it to the top level fires no hook. P must then no longer
    // reach A or D, and A must still carry D when it is switched on by itself.
    a->transform()->SetParent(nullptr);
    p->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "B.OnDisable"}));
    a->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "D.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivationInTheMiddleOfUpdateSkipsTheRestOfTheFrame) {
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    Step();
    Take();
    // A was created first, so its Update runs before B's turn. B has already had its FixedUpdate,
    // but loses both Update and LateUpdate in this frame.
    ra->onUpdate = [b] { b->SetActive(false); };
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                "B.OnDisable", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // The raw pointer b keeps its old value after the object is gone. The handle is what can be
    // asked whether the object still exists.
    Ptr<GameObject> handle(b);
    Step();
    Take();
    ra->onUpdate = [b] { engine::Object::Destroy(b); };
    Step();
    // B still updates in the frame it was destroyed in, then goes at the end of it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                                "B.Update", "A.LateUpdate", "B.LateUpdate",
                                                "B.OnDisable", "B.OnDestroy"}));
    EXPECT_TRUE(handle == nullptr);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAlongAndEveryHandleReadsNull) {
    GameObject* root = Create("R");
    GameObject* child = Create("C");
    child->transform()->SetParent(root->transform());
    Ptr<GameObject> rootHandle(root);
    Ptr<GameObject> childHandle(child);
    Ptr<Recorder> component(child->AddComponent<Recorder>());
    Ptr<engine::Transform> transform(child->transform());
    engine::Object::Destroy(root);
    // Destroy only marks the tree, so the handle stays good until the frame ends. After the step
    // the child, its component and its transform are gone too, though only the root was named.
    EXPECT_TRUE(rootHandle);
    Step();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayCountsGameTime) {
    Ptr<GameObject> a(Create("A"));
    engine::Object::Destroy(a.get(), 1.0f);
    // The two runs bracket the delay: 0.9 s is short of 1.0 s, and 0.9 + 0.2 = 1.1 s is past it.
    RunFor(0.9f);
    EXPECT_TRUE(a);
    RunFor(0.2f);
    EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnce) {
    GameObject* a = Create("A");
    Ptr<Recorder> r(a->AddComponent<Recorder>());
    Take();
    // No frame has run, so Start was never called. OnDisable and OnDestroy still are, because the
    // component was awake and enabled. Only the component goes; its object stays and can be
    // queried right after.
    engine::Object::DestroyImmediate(r.get());
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstLateUpdate) {
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    auto* ra = a->AddComponent<Recorder>();
    Step();
    ra->onUpdate = [&, b] {
        b->AddComponent<Recorder>();
        // Clears the callback so that a later Update would not add another Recorder to B.
        ra->onUpdate = nullptr;
    };
    Take();
    Step();
    // B wakes and is enabled inside AddComponent, in the middle of A's Update. It gets no Update
    // in this frame, but its Start is fitted in before the LateUpdate round, so no update hook
    // ever precedes Start.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable",
                                        "B.Start", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingTransformIsRefused) {
    GameObject* a = Create("A");
    // Even the immediate form leaves the transform in place and logs an error instead.
    engine::Object::DestroyImmediate(a->transform());
    EXPECT_NE(a->transform(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Can't destroy Transform component"));
}

TEST_F(LifecycleTest, GetComponentFindsByBaseTypeAndAcrossHierarchy) {
    GameObject* root = Create("R");
    GameObject* child = Create("C");
    child->transform()->SetParent(root->transform());
    auto* r = child->AddComponent<Recorder>();
    // The transform is the object's first component and matches the base type, so it is found
    // ahead of the Recorder.
    EXPECT_EQ(child->GetComponent<Component>(), child->transform());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The search upwards begins at the object itself, so the child's own transform is returned and
    // not the root's.
    EXPECT_EQ(child->GetComponentInParent<engine::Transform>(), child->transform());
    child->SetActive(false);
    // Inactive objects are skipped unless true is passed. With it the Recorder is found again, and
    // the transform search counts root and child, giving 2.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 2u);
}

} // namespace

namespace {

class Thrower : public engine::Component {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    // Created before "A", so its exception comes up ahead of A's Update. A's lines in the same
    // frame show that the failure stays within the one hook call.
    Create("Bad")->AddComponent<Thrower>();
    Create("A")->AddComponent<Recorder>();
    Step();
    Take();
    Step();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "update failed"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

} // namespace

namespace {

using SystemsTest = testing_support::SceneFixture;

TEST_F(SystemsTest, StepsAddedDuringTheirPhaseRunInOrderAndNeverTwice) {
    std::vector<std::string> runs;
    engine::DelegateToken ahead;
    engine::DelegateToken behind;
    world().AddSystem(engine::FramePhase::AfterUpdate, 10, [&] {
        runs.push_back("middle");
        // Adds the two steps on the first run only; later runs find the token valid.
        if (!ahead.valid()) {
            ahead = world().AddSystem(engine::FramePhase::AfterUpdate, 0,
                                      [&] { runs.push_back("ahead"); });
            behind = world().AddSystem(engine::FramePhase::AfterUpdate, 20,
                                       [&] { runs.push_back("behind"); });
        }
    });
    Step();
    // The order numbers are 0, 10 and 20. While 10 is running, the place for 0 has passed, so
    // "ahead" waits for the next frame, and 20 is still to come, so "behind" runs at once.
    // Inserting "ahead" in front of the running step must not make "middle" run again.
    EXPECT_EQ(runs, (std::vector<std::string>{"middle", "behind"}));
    runs.clear();
    Step();
    EXPECT_EQ(runs, (std::vector<std::string>{"ahead", "middle", "behind"}));
    runs.clear();
    world().RemoveSystem(ahead);
    world().RemoveSystem(behind);
    Step();
    // This also relies on the token still reading as valid after removal. Otherwise the guard
    // would add both steps again and "behind" would run.
    EXPECT_EQ(runs, (std::vector<std::string>{"middle"}));
}

} // namespace

namespace {

// Overrides that also run the (empty) base hook, as a subclass calling up would.
class CallsBase : public Component {
public:
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
    int enables = 0;
    int disables = 0;
    void FixedUpdate() override {
        ++fixedUpdates;
        // A call to the base hook must not be taken as a sign that the type has no override of its
        // own, or the component would drop out after one frame.
        Component::FixedUpdate();
    }
    void Update() override {
        ++updates;
        Component::Update();
    }
    void LateUpdate() override {
        ++lateUpdates;
        Component::LateUpdate();
    }
    void OnEnable() override {
        ++enables;
        Component::OnEnable();
    }
    void OnDisable() override {
        ++disables;
        Component::OnDisable();
    }
    void OnAnimatorMove() override { Component::OnAnimatorMove(); }
    void OnAnimatorIK(int layerIndex) override { Component::OnAnimatorIK(layerIndex); }
};

// Declares no hook itself, yet must count as overriding everything CallsBase does.
class InheritsOverrides : public CallsBase {};

// Start is not among the hooks checked by flag below, so this type is expected to have none of
// them.
class StartOnly : public Component {
public:
    void Start() override {}
};

// An override declared out of public reach is still an override.
class ProtectedUpdate : public Component {
public:
    int updates = 0;

protected:
    // Code outside the class cannot name this member, so finding overrides must not depend on
    // public access to it.
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, OverrideThatCallsTheBaseHookKeepsBeingCalled) {
    GameObject* a = Create("A");
    auto* c = a->AddComponent<CallsBase>();
    Step(3);
    EXPECT_EQ(c->fixedUpdates, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_EQ(c->lateUpdates, 3);
    for (int i = 0; i < 2; ++i) {
        a->SetActive(false);
        a->SetActive(true);
    }
    // One enable comes from AddComponent and two from the loop, making 3. The loop alone accounts
    // for the 2 disables.
    EXPECT_EQ(c->enables, 3);
    EXPECT_EQ(c->disables, 2);
    // Called directly, as no frame here is relied on to do so. The flags must still be set after
    // the empty base versions have run.
    c->OnAnimatorMove();
    c->OnAnimatorIK(0);
    EXPECT_TRUE(c->HasHook(Component::HookAnimatorMove));
    EXPECT_TRUE(c->HasHook(Component::HookAnimatorIK));
}

TEST_F(LifecycleTest, OnlyTypesThatOverrideAHookAreDispatchedForIt) {
    constexpr std::uint32_t all = Component::HookFixedUpdate | Component::HookUpdate |
                                  Component::HookLateUpdate | Component::HookOnEnable |
                                  Component::HookOnDisable | Component::HookAnimatorMove |
                                  Component::HookAnimatorIK;
    struct Case {
        const char* type;
        Component* component;
        std::uint32_t hooks;
    };
    GameObject* a = Create("A");
    const Case cases[] = {
        {"StartOnly", a->AddComponent<StartOnly>(), 0},
        {"Transform", a->transform(), 0},
        {"CallsBase", a->AddComponent<CallsBase>(), all},
        {"InheritsOverrides", a->AddComponent<InheritsOverrides>(), all},
        {"ProtectedUpdate", a->AddComponent<ProtectedUpdate>(), Component::HookUpdate},
    };
    for (const Case& c : cases) {
        // Each hook is one bit, so doubling visits them in turn, ending with HookOnDisable. Types
        // are checked for hooks they must lack as well as those they must have.
        for (std::uint32_t hook = 1; hook <= Component::HookOnDisable; hook <<= 1) {
            EXPECT_EQ(c.component->HasHook(static_cast<Component::Hook>(hook)),
                      (c.hooks & hook) != 0)
                << c.type << " hook " << hook;
        }
    }
    Step(2);
    // CallsBase and InheritsOverrides make 2. ProtectedUpdate joins them for Update only, making
    // 3.
    EXPECT_EQ(world().HookedComponentCount(Component::HookFixedUpdate), 2);
    EXPECT_EQ(world().HookedComponentCount(Component::HookUpdate), 3);
    EXPECT_EQ(world().HookedComponentCount(Component::HookLateUpdate), 2);
    EXPECT_EQ(a->GetComponent<ProtectedUpdate>()->updates, 2);
}

// The frame calls a hook through the component's own type: a type that overrides its base
// component type's hook again gets its own override, and so do copies of it.
class Walker : public Component {
public:
    int walks = 0;
    void Update() override { ++walks; }
};

class Runner : public Walker {
public:
    int runs = 0;
    // Does not call Walker's version, so walks stays 0 for as long as the right override is used.
    void Update() override { ++runs; }
};

TEST_F(LifecycleTest, EachComponentGetsTheOverrideOfItsOwnType) {
    GameObject* a = Create("A");
    auto* walker = a->AddComponent<Walker>();
    auto* runner = a->AddComponent<Runner>();
    Step(1);
    // Runner is a Walker too, so the search returns both copied components in order, with the
    // Runner at index 1.
    auto* copy = static_cast<Runner*>(engine::Instantiate(a)->GetComponents<Walker>().at(1));
    copy->runs = 0; // the copy carries the count
    Step(2);
    EXPECT_EQ(walker->walks, 3);
    EXPECT_EQ(runner->walks, 0);
    // One frame before the copy and two after make 3. The copy was reset to 0 and sees only the
    // last two.
    EXPECT_EQ(runner->runs, 3);
    EXPECT_EQ(copy->walks, 0);
    EXPECT_EQ(copy->runs, 2);
}

} // namespace
