/*
 * Checks the queue that carries callbacks from any thread to the main thread's frame loop. Tests
 * post with Run, then step frames and count how many callbacks ran in each. At most five run per
 * frame, in posting order, and a callback that throws ends its frame's batch. The shared counter
 * is a plain int, which works because callbacks run inside Step on the main thread.
 */
#include "game/core/MainThreadExecuter.h"

#include "engine/core/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

class MainThreadExecuterTest : public testing_support::SceneFixture {
protected:
    // The instance is made before any test body runs, so posting threads find it ready.
    MainThreadExecuterTest() { executer = MainThreadExecuter::CreateInstance(); }

    // Steps one frame and returns how many callbacks ran in it.
    int StepCounting() {
        const int before = ran;
        Step();
        return ran - before;
    }

    MainThreadExecuter* executer = nullptr;
    int ran = 0;
};

TEST_F(MainThreadExecuterTest, TwelvePostsRunFiveFiveTwoInPostingOrder) {
    std::vector<int> order;
    for (int i = 0; i < 12; ++i) {
        executer->Run([this, &order, i] {
            order.push_back(i);
            ++ran;
        });
    }
    EXPECT_EQ(StepCounting(), 5);
    EXPECT_EQ(StepCounting(), 5);
    EXPECT_EQ(StepCounting(), 2);
    EXPECT_EQ(StepCounting(), 0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(MainThreadExecuterTest, PostsFromSeveralThreadsEachRunOnceFiveAFrame) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 40;
    std::array<int, kThreads * kPerThread> runs{};
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;

    // Holds the posters back until all of them are started, so that their posts overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kPerThread; ++i) {
                const int id = t * kPerThread + i;
                // The id is copied because it ends with its loop pass. The rest is captured by
                // reference, so the queue must be drained before this test returns.
                MainThreadExecuter::Instance()->Run([&, id] {
                    ++runs[static_cast<std::size_t>(id)];
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    ++ran;
                });
            }
        });
    }
    go.store(true);
    // Frames run while the posters post: never more than five a frame.
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_LE(StepCounting(), 5);
    }
    // After the joins all 8 * 40 = 320 posts are queued, so from here on a frame can fall short of
    // five only when it empties the queue.
    for (auto& poster : posters) {
        poster.join();
    }
    int frames = 0;
    // The frame cap ends the loop if a callback was lost and the total is never reached.
    while (ran < kThreads * kPerThread && frames < 1000) {
        const int count = StepCounting();
        // The frame that reaches 320 is exempt, as it may have fewer than five left.
        if (ran < kThreads * kPerThread) {
            EXPECT_EQ(count, 5);
        }
        ++frames;
    }
    EXPECT_EQ(StepCounting(), 0);
    for (int count : runs) {
        EXPECT_EQ(count, 1);
    }
    EXPECT_TRUE(allOnMain);
}

TEST_F(MainThreadExecuterTest, AFailingCallbackIsLostAndTheRestWaitForTheNextFrame) {
    executer->Run([this] { ++ran; });
    // The first frame runs one callback and stops at this throw. The third callback runs in the
    // next frame, and the empty frame after that shows the failed one is not tried again.
    executer->Run([] { throw std::runtime_error("reward failed"); });
    executer->Run([this] { ++ran; });
    EXPECT_EQ(StepCounting(), 1);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Exception, "reward failed"));
    EXPECT_EQ(StepCounting(), 1);
    EXPECT_EQ(StepCounting(), 0);
}

TEST_F(MainThreadExecuterTest, ALaterCopyDestroysItselfAndTheFirstKeepsItsQueue) {
    // Posted before the scene change, so it runs only if the first executer and its queue survive
    // the load.
    executer->Run([this] { ++ran; });
    world().RegisterScene("Later", [](engine::Scene&) {
        engine::GameObject::Create("Queue")->AddComponent<MainThreadExecuter>();
    });
    world().LoadSceneNow("Later");
    Step();
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);
    EXPECT_EQ(ran, 1);
    // The later copy's whole object must be gone, not only its component.
    EXPECT_EQ(engine::GameObject::Find("Queue"), nullptr);
}

} // namespace
