/*
 * Checks a pool manager that keeps idle copies of a template under a wrapper object and hands them
 * out on request. The fixture builds one manager and one crate template, and the tests take and
 * return copies, then read the manager's counters, idle storage and refill queue directly. Pools
 * are keyed by template name, so the names passed to the lookups must match the templates. Refills
 * and delayed returns need frames to be stepped, so a test that does not step sees the state left
 * by its direct calls. Callback order is recorded through a global pointer to the fixture's own
 * list.
 */
#include "game/core/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/IInitable.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Points at the running test's events, so that lambdas without captures and component methods can
// record into them. It is null while no fixture is alive.
std::vector<std::string>* journal = nullptr;

void Note(std::string entry) {
    if (journal != nullptr) {
        journal->push_back(std::move(entry));
    }
}

// Counts its own calls, so a test can tell a copy that was handed out from one still waiting in
// the pool.
class Crate : public engine::Component, public IInitable {
public:
    void Init() override { ++inits; }
    void DeInit() override { ++deInits; }
    int inits = 0;
    int deInits = 0;
};

class Marker : public engine::Component {};

// Holds the before-return callbacks registered by target and method.
class Listener : public engine::Component {
public:
    void A(GameObject*) { Note("A"); }
    void B(GameObject*) { Note("B"); }
};

class PoolManagerTest : public testing_support::SceneFixture {
protected:
    // One physics step per frame, so refill ticks can be counted in frames.
    PoolManagerTest() : SceneFixture(Frames(0.02f)) {
        journal = &events;
        pool = Create("PoolManager")->AddComponent<PoolManager>();
        crate = MakeTemplate("Crate");
    }
    // The destructor body runs before the members are destroyed, so the pointer is cleared while
    // events still exists.
    ~PoolManagerTest() override { journal = nullptr; }

    // Builds a template with one child. The lid is created in the template's own scene, not
    // through Create, before it is attached.
    GameObject* MakeTemplate(const std::string& name) {
        GameObject* root = world().CreateTemplate(name);
        root->AddComponent<Crate>();
        root->AddComponent<Marker>();
        GameObject* lid = GameObject::Create("Lid", *root->scene());
        lid->transform()->SetParent(root->transform());
        return root;
    }

    // Counts the copies waiting under a name. The lookup uses at(), which throws for an unknown
    // name, so take from the pool once before calling this.
    [[nodiscard]] int Idle(const std::string& name) const {
        return static_cast<int>(pool->storage.at(name)->size());
    }

    PoolManager* pool = nullptr;
    GameObject* crate = nullptr;
    std::vector<std::string> events;
};

TEST_F(PoolManagerTest, FirstTakeMakesTwoCopiesAndHandsOutTheSecond) {
    GameObject* taken = pool->GetFromPool(crate, {1, 2, 3}, Quaternion::identity);

    GameObject* wrapper = pool->poolConfigsByName.at("Crate")->Wrapper();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->name(), "Crate_Pool");
    EXPECT_EQ(wrapper->transform()->parent(), pool->transform());
    // Two copies were made and one has left the wrapper, so a single child remains.
    ASSERT_EQ(wrapper->transform()->childCount(), 1);
    GameObject* idle = wrapper->transform()->GetChild(0)->gameObject();
    EXPECT_LT(idle->GetInstanceID(), taken->GetInstanceID()); // the later copy is handed out
    EXPECT_FALSE(idle->activeSelf());

    EXPECT_EQ(taken->name(), "Crate(Clone)");
    EXPECT_TRUE(taken->activeInHierarchy());
    EXPECT_EQ(taken->transform()->parent(), nullptr);
    EXPECT_EQ(taken->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(taken->GetComponent<Crate>()->inits, 1);
    EXPECT_EQ(idle->GetComponent<Crate>()->inits, 0);
    EXPECT_EQ(pool->TotalItemsCount, 2);
    EXPECT_EQ(pool->ItemInUseCount, 1);
    EXPECT_EQ(pool->PrefabOf(taken), crate);
    // One copy is still idle, and a refill is queued when a take leaves none.
    EXPECT_TRUE(pool->fillRequests.empty());
}

TEST_F(PoolManagerTest, EmptiedPoolRegainsThreeCopiesOnThreeRefillTicks) {
    // The first take makes two copies and leaves one idle; the second uses that one up and queues
    // a request for three.
    pool->GetFromPool(crate);
    pool->GetFromPool(crate);
    ASSERT_EQ(pool->fillRequests.size(), 1u);
    EXPECT_EQ(pool->fillRequests.front().ToFillCount, 3);

    std::vector<int> growthFrames;
    int last = Idle("Crate");
    // 200 frames of 0.02 s cover 4 s, far more than the two 0.6 s gaps between three ticks, so a
    // fourth copy would show up here.
    for (int frame = 1; frame <= 200; ++frame) {
        Step();
        if (Idle("Crate") != last) {
            EXPECT_EQ(Idle("Crate"), last + 1);
            last = Idle("Crate");
            growthFrames.push_back(frame);
        }
    }
    ASSERT_EQ(growthFrames.size(), 3u);
    EXPECT_EQ(growthFrames[0], 1); // the first tick is the first physics step
    // One tick every 0.6 s, give or take the step the float countdown lands on.
    for (std::size_t i = 1; i < growthFrames.size(); ++i) {
        // The tolerance is just over one step: a gap of 29, 30 or 31 frames (0.58, 0.60 or 0.62 s)
        // passes.
        EXPECT_NEAR((growthFrames[i] - growthFrames[i - 1]) * 0.02f, 0.6f, 0.021f);
    }
    EXPECT_TRUE(pool->fillRequests.empty());
    // Two copies from the first take plus three from the refill.
    EXPECT_EQ(pool->TotalItemsCount, 5);
}

TEST_F(PoolManagerTest, TakeFromEmptiedPoolCreatesAtOnceAndQueuesAnotherRequest) {
    // The first take makes two copies, the second empties the pool and queues a request, and the
    // third finds nothing idle, so it creates one and queues again. No frame is stepped, so both
    // requests are still waiting.
    for (int i = 0; i < 3; ++i) {
        pool->GetFromPool(crate);
    }
    EXPECT_EQ(pool->TotalItemsCount, 3);
    EXPECT_EQ(pool->fillRequests.size(), 2u);
}

TEST_F(PoolManagerTest, AtMaximumATakeWarnsThenThrowsAndChangesNothing) {
    // Without a step no refill runs, so the total is exact: two copies from the first take, none
    // from the second and one from each of the other 98 make 100.
    for (int i = 0; i < 100; ++i) {
        pool->GetFromPool(crate);
    }
    // Cleared so that the warning found below can come from the 101st take alone.
    log().Clear();
    try {
        pool->GetFromPool(crate);
        FAIL() << "the 101st take must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No such pool named Crate");
    }
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "PoolManager: pool, named Crate exceed maximum object count 100"));
    EXPECT_EQ(pool->ItemInUseCount, 100);
    EXPECT_EQ(pool->TotalItemsCount, 100);
    EXPECT_EQ(pool->poolConfigsByName.at("Crate")->ItemsInUse(), 100);
}

TEST_F(PoolManagerTest, ACopyDestroyedWhileTakenStopsCountingAgainstTheMaximum) {
    std::vector<GameObject*> taken;
    for (int i = 0; i < 100; ++i) {
        taken.push_back(pool->GetFromPool(crate));
    }
    // Leaves 99 copies in use, so the next take fits under the limit of 100 and brings the count
    // back to 100.
    engine::Object::DestroyImmediate(taken[10]);
    log().Clear();
    EXPECT_NE(pool->GetFromPool(crate), nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(pool->ItemInUseCount, 100);
}

TEST_F(PoolManagerTest, BadTemplatesAndNamesThrowTheirMessages) {
    // A copy living in the scene, not a template, which is what the first case needs in order to
    // be refused.
    GameObject* copy = pool->GetFromPool(crate);
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[&] { pool->InitPoolingPrefab(copy, 2); }, "Prefab based objects are only allowed"},
        {[&] { pool->GetFromPoolNotInitable("Barrel", Vector3::zero, Quaternion::identity); },
         "No such pool named Barrel"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "expected " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The refusal must leave nothing behind: no pool may be registered under the copy's own name.
    EXPECT_FALSE(pool->poolConfigsByName.contains("Crate(Clone)"));
}

TEST_F(PoolManagerTest, InstanceThrowsWhenNoManagerIsSet) {
    EXPECT_EQ(&PoolManager::Instance(), pool);
    // The pool pointer must not be used after this, as the manager goes away with its object.
    engine::Object::DestroyImmediate(pool->gameObject());
    try {
        (void)PoolManager::Instance();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
}

TEST_F(PoolManagerTest, TemplatesWithTheSameNameShareTheFirstPool) {
    GameObject* other = MakeTemplate("Crate");
    pool->GetFromPool(other);
    GameObject* taken = pool->GetFromPool(crate);
    EXPECT_EQ(pool->poolConfigsByName.size(), 1u);
    // The pool was set up from the other template, so asking with crate still yields a copy of
    // that first one.
    EXPECT_EQ(pool->PrefabOf(taken), other);
}

TEST_F(PoolManagerTest, ReturnParksTheObjectAndTheNextTakeHandsItOutFirst) {
    GameObject* taken = pool->GetFromPool(crate, {5, 0, 5}, Quaternion::identity);
    Crate* component = taken->GetComponent<Crate>();

    EXPECT_TRUE(pool->ReturnToPool(taken));
    EXPECT_FALSE(taken->activeSelf());
    EXPECT_EQ(taken->transform()->parent()->gameObject()->name(), "Crate_Pool");
    EXPECT_EQ(taken->transform()->position(), Vector3::zero);
    EXPECT_EQ(component->deInits, 1);
    EXPECT_EQ(pool->ItemInUseCount, 0);
    // The link from copy to template lasts as long as the copy is in use.
    EXPECT_EQ(pool->PrefabOf(taken), nullptr);

    // Already back: true, and nothing changes.
    EXPECT_TRUE(pool->ReturnToPool(taken));
    EXPECT_EQ(component->deInits, 1);
    EXPECT_EQ(pool->ItemInUseCount, 0);

    // Two copies are idle at this point. Getting the same one back shows that the latest return
    // goes out first.
    EXPECT_EQ(pool->GetFromPool(crate), taken);
    EXPECT_EQ(component->inits, 2);
}

TEST_F(PoolManagerTest, ReturningWhatNoPoolGaveOutIsRefused) {
    GameObject* stranger = Create("Stranger");
    EXPECT_FALSE(pool->ReturnToPool(stranger));
    // The cast gives the null a pointer type, which a bare nullptr lacks.
    EXPECT_FALSE(pool->ReturnToPool(static_cast<GameObject*>(nullptr)));
    EXPECT_FALSE(pool->ReturnToPoolWithDelay(stranger, 1.0f));
    EXPECT_FALSE(pool->AddBeforeReturnEvent(stranger, [](GameObject*) {}));
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolManagerTest, BeforeReturnCallbacksRunLastFirstOnceAndWithoutDuplicates) {
    auto* listener = Create("Listener")->AddComponent<Listener>();
    GameObject* taken = pool->GetFromPool(crate);
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken, listener, &Listener::A));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken, listener, &Listener::B));
    EXPECT_TRUE(pool->AddBeforeReturnEvent(taken, listener, &Listener::A));

    pool->ReturnToPool(taken);
    // Callbacks run in reverse order of adding. The second add of A reports true but keeps A in
    // its first place; had it moved to the end, the result would be A, B.
    EXPECT_EQ(events, (std::vector<std::string>{"B", "A"}));

    events.clear();
    // The copy just returned goes out first, so this take puts the same object in use again and
    // its second return can show that the old callbacks are gone.
    pool->GetFromPool(crate);
    pool->ReturnToPool(taken);
    EXPECT_TRUE(events.empty());
}

TEST_F(PoolManagerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    GameObject* taken = pool->GetFromPool(crate);
    pool->AddBeforeReturnEvent(taken, [](GameObject*) { Note("first"); });
    // Added last, so it runs first. The entry "first" can then appear only if the exception did
    // not stop the remaining callbacks.
    pool->AddBeforeReturnEvent(taken, [](GameObject*) { throw std::runtime_error("sparks flew"); });

    EXPECT_TRUE(pool->ReturnToPool(taken));
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "sparks flew\n"));
    EXPECT_FALSE(taken->activeSelf());
}

TEST_F(PoolManagerTest, DelayedReturnWaitsGameTimeAndStopsWhilePaused) {
    GameObject* taken = pool->GetFromPool(crate);
    ASSERT_TRUE(pool->ReturnToPoolWithDelay(taken, 1.0f));

    engine::Time::SetTimeScale(0.0f);
    // Twice the delay, yet with a time scale of zero none of it counts towards the return.
    RunFor(2.0f);
    EXPECT_TRUE(pool->IsInUse(taken));

    engine::Time::SetTimeScale(1.0f);
    // 0.9 s and then 1.1 s of game time lie on either side of the 1 s delay, a margin of five
    // frames each way.
    RunFor(0.9f);
    EXPECT_TRUE(pool->IsInUse(taken));
    RunFor(0.2f);
    EXPECT_FALSE(pool->IsInUse(taken));
}

TEST_F(PoolManagerTest, DelayedReturnLeavesALaterUseOfTheObjectAlone) {
    GameObject* taken = pool->GetFromPool(crate);
    pool->ReturnToPoolWithDelay(taken, 1.0f);
    pool->ReturnToPool(taken);
    ASSERT_EQ(pool->GetFromPool(crate), taken); // the next user gets the same copy

    // Runs past the moment when the first use's delayed return was due. That request must not take
    // the object from its new user.
    RunFor(1.5f);
    EXPECT_TRUE(pool->IsInUse(taken));
    EXPECT_TRUE(taken->activeSelf());
}

TEST_F(PoolManagerTest, GetItemInUseFillsTheArrayInTakeOrderAndStopsWhenFull) {
    GameObject* templates[] = {crate, MakeTemplate("Barrel"), MakeTemplate("Box")};
    std::vector<Crate*> takeOrder;
    for (int round = 0; round < 100; ++round) {
        // Taking from the three pools in turn mixes their copies, so an array filled pool by pool
        // would not match the take order.
        for (int t = 0; t < 3; ++t) {
            if (t == 2 && round >= 50) {
                continue; // 100 + 100 + 50 = 250 taken
            }
            takeOrder.push_back(pool->GetFromPool<Crate>(templates[t]));
        }
    }
    ASSERT_EQ(takeOrder.size(), 250u);

    // The vector's size is the limit. 200 of the 250 items fit: 150 from the first 50 rounds and
    // 50 from the next 25.
    std::vector<Crate*> items(200, nullptr);
    EXPECT_EQ(pool->GetItemInUse<Crate>(items), 200);
    EXPECT_EQ(items, std::vector<Crate*>(takeOrder.begin(), takeOrder.begin() + 200));
}

TEST_F(PoolManagerTest, UiRowsKeepTheirLayoutAndOtherObjectsTheirWorldPoseWhenParked) {
    GameObject* row = world().CreateTemplate("Row");
    row->AddComponent<engine::RectTransform>();
    GameObject* rowCopy = pool->GetFromPool(row);
    GameObject* crateCopy = pool->GetFromPool(crate);

    // Scaled after both takes, so the copies stand outside the manager at scale 1 when they are
    // returned.
    pool->transform()->SetLocalScale({2, 2, 2}); // the wrappers grow with the manager
    pool->ReturnToPool(rowCopy);
    pool->ReturnToPool(crateCopy);
    EXPECT_EQ(rowCopy->transform()->localScale(), Vector3(1, 1, 1));
    // Keeping world scale 1 under a parent of scale 2 needs a local scale of 1 / 2 = 0.5, whereas
    // the row keeps its local 1 and so doubles in the world.
    EXPECT_EQ(crateCopy->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(crateCopy->transform()->position(), Vector3::zero);
}

TEST_F(PoolManagerTest, TwoInitablesOfOneTypeEachHearEveryCallTwice) {
    GameObject* twin = world().CreateTemplate("Twin");
    twin->AddComponent<Crate>();
    twin->AddComponent<Crate>();

    GameObject* taken = pool->GetFromPool(twin);
    auto crates = taken->GetComponents<Crate>();
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(pool->poolConfigsByName.at("Twin")->InitableComponents.size(), 2u);
    pool->ReturnToPool(taken);
    for (Crate* c : crates) {
        // One take and one return, yet two calls of each kind per component. An Init written for
        // such a template must bear being repeated.
        EXPECT_EQ(c->inits, 2);
        EXPECT_EQ(c->deInits, 2);
    }
}

TEST_F(PoolManagerTest, DebugListingNamesTheTakenObjectsWithTheirTakeTimes) {
    pool->IsDebug = true;
    GameManager::ShowDebugs = true;
    GameObject* taken = pool->GetFromPool(crate);
    Step(); // the listing runs at the first physics step
    // ShowDebugs is static and outlives the test. It is reset before the assertion below, which
    // would leave the function early on failure.
    GameManager::ShowDebugs = false;
    ASSERT_EQ(pool->DebugArray.size(), 1u);
    EXPECT_EQ(pool->DebugArray[0].get(), taken);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "0 Crate(Clone) (GameObject)\n"));
}

} // namespace
