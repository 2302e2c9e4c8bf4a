/*
 * Checks on-demand creation and duplicate handling of the singleton base with two throwaway types,
 * one per test, so neither test meets an instance the other made.
 */
#include "game/core/Singleton.h"

#include "engine/core/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {

class Radio : public Singleton<Radio> {};
class Jukebox : public Singleton<Jukebox> {};

using SingletonTest = testing_support::SceneFixture;

TEST_F(SingletonTest, MissingInstanceIsMadeOnANamedObjectAndFoundAfterwards) {
    Radio* radio = Radio::Instance();
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->gameObject()->name(), "(singleton) Radio");
    EXPECT_EQ(Radio::Instance(), radio);
    EXPECT_TRUE(Radio::InstanceExists());
}

TEST_F(SingletonTest, ADuplicateRemovesItselfAndLeavesTheAccessorOn) {
    Jukebox* first = Jukebox::Instance();
    Create("Second")->AddComponent<Jukebox>();
    // The lookup waits for a frame, by which time the duplicate has removed its whole object, not
    // just its component.
    Step();
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(Jukebox::Instance(), first);
}

} // namespace
