// The demo menus' small parts: the help texts and the player switcher's list.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/camerademo/HelpScreen.h"
#include "game/camerademo/MultiplayerDemo.h"
#include "game/characters/Player.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using Game::Character::CharacterController::Player;
using ModeType = Game::Character::Modes::Modes::Type;

// The two parts are tested by different routes. The help text depends on the mode alone, so its
// test compares strings without a scene, while the switcher reads a parent's children and so needs
// the fixture's world.
class DemoComponentsTest : public testing_support::SceneFixture {};

TEST(HelpScreenText, EachModeAddsItsControlsToTheCommonLines) {
    const std::string common = "Press Tab to lock mouse cursor\nPress Escape to unlock it\n"
                               "Press 'H' to show/hide this window\n\n";
    // These modes must give exactly the common lines, with nothing appended.
    for (const ModeType mode : {ModeType::FPS, ModeType::Debug, ModeType::None}) {
        EXPECT_EQ(HelpScreen::HelpText(mode), common) << "no controls of its own";
    }
    const std::string rpg = HelpScreen::HelpText(ModeType::RPG);
    const std::string rts = HelpScreen::HelpText(ModeType::RTS);
    const std::string border =
        "To move the camera move your mouse to screen.\nborder, use WSAD or drag the scene.\n";
    EXPECT_EQ(rpg.find(border), std::string::npos);
    // An ASSERT, because erase would throw on npos if the line were missing.
    ASSERT_NE(rts.find(border), std::string::npos);
    EXPECT_EQ(std::string(rts).erase(rts.find(border), border.size()), rpg)
        << "the RTS help is the RPG help with the screen-border line";
    EXPECT_EQ(HelpScreen::HelpText(ModeType::Dead),
              common + "Camera without controls, just rotating around\ncharacter.\n");
    // Only the closing line is pinned here, so the rest of this text may change freely.
    EXPECT_TRUE(
        HelpScreen::HelpText(ModeType::ThirdPerson).ends_with("You can use gamepad as well!\n"));
}

TEST_F(DemoComponentsTest, TheSwitcherListsTheChildrenThatArePlayers) {
    MultiplayerDemo* demo = nullptr;
    Player* first = nullptr;
    Player* second = nullptr;
    {
        // The switcher gets its playersParent only after it is added, so its list has to be built
        // later than that; the checks wait until this block has closed.
        engine::World::ConstructionScope scope(world());
        engine::GameObject* parent = Create("Players");
        const auto child = [&](const char* name) {
            engine::GameObject* object = Create(name);
            object->transform()->SetParent(parent->transform());
            return object;
        };
        // Comes first and has no Player, so an unfiltered list would put it at index 0.
        child("Bystander");
        first = child("First")->AddComponent<Player>();
        second = child("Second")->AddComponent<Player>();
        demo = Create("Switcher")->AddComponent<MultiplayerDemo>();
        demo->playersParent = parent->transform();
    }
    // Stops the test here on a wrong size, as the next lines index the list.
    ASSERT_EQ(demo->players.size(), 2u);
    EXPECT_EQ(demo->players[0].get(), first);
    EXPECT_EQ(demo->players[1].get(), second);
    EXPECT_EQ(demo->currentPlayer.get(), first);

    // Indices start at 0, so with two players 2 is one past the end and the current choice must
    // stay.
    demo->SelectPlayer(2);
    EXPECT_EQ(demo->currentPlayer.get(), first) << "no third player";
    EXPECT_FALSE(first->Remote());
    // Exactly one player listens to input: choosing the second makes the first remote.
    demo->SelectPlayer(1);
    EXPECT_TRUE(first->Remote());
    EXPECT_FALSE(second->Remote());
    demo->SelectPlayer(0);
    EXPECT_FALSE(first->Remote()) << "chosen again, it reads input again";
    EXPECT_TRUE(second->Remote());
}

} // namespace
