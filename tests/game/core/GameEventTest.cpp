/*
 * Checks how an event channel calls its listeners: in reverse order of registration, once per
 * raise, and only while they are enabled. Each listener made by the fixture adds its own name to
 * one shared list when the channel is raised, so the tests compare that list with the expected
 * order.
 */
#include "game/core/GameEvent.h"

#include "game/core/GameEventListener.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class GameEventTest : public testing_support::SceneFixture {
protected:
    GameEventListener* Listen(const std::string& name) {
        // Wired before it wakes, as scene data is.
        engine::World::ConstructionScope scope(world());
        auto* listener = Create(name)->AddComponent<GameEventListener>();
        listener->Event = channel.get();
        listener->Response.Add([this, name] { calls.push_back(name); });
        return listener;
    }

    std::unique_ptr<GameEvent> channel = std::make_unique<GameEvent>("OnPlayerDie");
    std::vector<std::string> calls;
};

TEST_F(GameEventTest, ListenersAreRaisedLastRegisteredFirst) {
    Listen("A");
    Listen("B");
    Listen("C");
    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(GameEventTest, AListenerDisablingItselfInItsResponseSkipsAndRepeatsNoOne) {
    Listen("A");
    GameEventListener* b = Listen("B");
    Listen("C");
    // This runs after the handler added by Listen, so "B" is still recorded in the first raise. B
    // then leaves in the middle of that raise, with C already called and A still to come; A must
    // not be skipped.
    b->Response.Add([b] { b->SetEnabled(false); });

    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    calls.clear();
    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(GameEventTest, RegisteringTwiceKeepsOneAndUnknownUnregisterDoesNothing) {
    GameEventListener* a = Listen("A");
    channel->RegisterListener(a);
    // This one has no Event set and was never put on the channel, so removing it must leave A
    // registered.
    auto* stranger = Create("Stranger")->AddComponent<GameEventListener>();
    channel->UnregisterListener(stranger);
    EXPECT_EQ(channel->eventListeners.size(), 1u);
    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(GameEventTest, DisabledListenersAreOffTheChannelUntilEnabledAgain) {
    GameEventListener* a = Listen("A");
    // Switching off the whole object, not just the component, must take the listener off the
    // channel too.
    a->gameObject()->SetActive(false);
    channel->Raise();
    EXPECT_TRUE(calls.empty());
    a->gameObject()->SetActive(true);
    channel->Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

} // namespace
