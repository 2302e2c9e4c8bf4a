// Dialogs: the queue, typing a code point a frame while time stands still, the taps, and the
// way back to the panel and the time scale of before.

#include "game/quests/DialogManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/serial/JsonParser.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/quests/Qwest.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Game::DialogSystem::Dialog;
using Game::DialogSystem::DialogManager;

// Builds a dialog from pairs of actor and line, kept in the order given. The name matters beyond
// display: the queue uses it to recognise a dialog it already has.
Dialog Named(const char* name, std::vector<std::pair<const char*, const char*>> lines) {
    Dialog dialog;
    dialog.DialogName = name;
    for (auto [actor, line] : lines) {
        dialog.Replics.push_back({actor, line});
    }
    return dialog;
}

// A menu with one open panel, and a dialog manager wired to a second panel that starts off. The
// tests can then follow which panel is current as a dialog opens and closes.
class DialogManagerTest : public testing_support::SceneFixture {
protected:
    DialogManagerTest() {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* hud = Create("Hud");
        menu = hud->AddComponent<MenuPanelManager>();
        hudPanel = Create("Main")->AddComponent<engine::Animator>();
        menu->FirstOpen = hudPanel;
        // Made current by hand, so there is a known panel to come back to after a dialog.
        menu->currentPanelAnimator = hudPanel;
        panel = Create("DialogPanel");
        // The menu keeps track of panels by their animator, so the dialog panel needs one of its
        // own.
        panel->AddComponent<engine::Animator>();
        panel->SetActive(false);
        dialogs = Create("Dialogs")->AddComponent<DialogManager>();
        dialogs->DialogText = Create("Line")->AddComponent<engine::ui::Text>();
        dialogs->ActorText = Create("Actor")->AddComponent<engine::ui::Text>();
        dialogs->DialogPanel = panel;
        dialogs->MenuManager = menu;
    }

    // The part of the line typed so far, not the full line stored in the dialog.
    [[nodiscard]] std::string Shown() const { return dialogs->DialogText->text(); }

    MenuPanelManager* menu = nullptr;
    engine::Animator* hudPanel = nullptr;
    engine::GameObject* panel = nullptr;
    DialogManager* dialogs = nullptr;
};

TEST_F(DialogManagerTest, TapsCompleteTheLineGoOnAndCloseThenTheOldPanelComesBack) {
    dialogs->StartDialog(Named("Talk", {{"Boss", "Hello"}, {"Robot", "Hi"}}));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "time stops at once";
    EXPECT_EQ(menu->currentPanelAnimator.get(), panel->GetComponent<engine::Animator>());
    EXPECT_EQ(dialogs->ActorText->text(), "Boss");
    // The first character is typed within StartDialog itself, before any frame has run.
    EXPECT_EQ(Shown(), "H");
    Step();
    EXPECT_EQ(Shown(), "He") << "a character a frame, with time stopped";
    dialogs->Continue(); // during typing: the whole line next frame
    Step();
    EXPECT_EQ(Shown(), "Hello");
    // Three idle frames show that a finished line does not move on by itself.
    Step(3);
    EXPECT_EQ(Shown(), "Hello") << "waits for the next tap";
    dialogs->Continue();
    Step(2);
    EXPECT_EQ(dialogs->ActorText->text(), "Robot");
    // With the two frames above this is more than enough to type both letters of "Hi", so the next
    // tap meets a finished line and closes the dialog instead of completing the text.
    Step(3);
    EXPECT_EQ(Shown(), "Hi");
    dialogs->Continue(); // on the last complete line: closes
    Step();
    EXPECT_FALSE(dialogs->Showing());
    EXPECT_EQ(menu->currentPanelAnimator.get(), hudPanel);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DialogManagerTest, AQueuedNameIsDroppedAndTheNextBeginsInTheCallThatEndsTheFirst) {
    dialogs->StartDialog(Named("First", {{"A", "a"}}));
    // The queue goes by name alone: this one is dropped although its line differs, and although
    // "First" is already playing, since the dialog being shown stays at the front of the queue
    // until it ends. That is why two are counted below.
    dialogs->StartDialog(Named("First", {{"A", "again"}}));
    dialogs->StartDialog(Named("Second", {{"B", "b"}}));
    dialogs->StartDialog(Named("Second", {{"B", "again"}}));
    ASSERT_EQ(dialogs->Queue().size(), 2u);
    Step();
    dialogs->ExitFromDialog();
    ASSERT_EQ(dialogs->Queue().size(), 1u);
    EXPECT_EQ(dialogs->Queue().front().DialogName, "Second");
    EXPECT_EQ(dialogs->ActorText->text(), "B") << "begun within the call";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The line "b" is a single letter, complete from the start, so one tap is enough to close it.
    dialogs->Continue();
    Step();
    EXPECT_FALSE(dialogs->Showing());
    // When "Second" began, the current panel was the dialog panel. The panel to return to must be
    // remembered from before the first dialog and not taken anew, or the menu would come back to
    // the dialog itself.
    EXPECT_EQ(menu->currentPanelAnimator.get(), hudPanel) << "the panel open before the first";
}

// A dialog over a paused game leaves it paused; one with no lines closes at once.
TEST_F(DialogManagerTest, TheTimeScaleOfBeforeComesBackAndAnEmptyDialogClosesAtOnce) {
    // Time is already stopped when the dialog opens. Closing has to bring back the value found
    // then; a fixed return to 1 would end the pause.
    engine::Time::SetTimeScale(0.0f);
    dialogs->StartDialog(Named("Paused", {{"A", "x"}}));
    Step();
    dialogs->Continue();
    Step();
    EXPECT_FALSE(dialogs->Showing());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the earlier pause goes on";
    engine::Time::SetTimeScale(1.0f);

    // No frame is stepped after this call, so opening and closing both happen inside it, and the
    // time scale must already be back at 1.
    dialogs->StartDialog(Named("Empty", {}));
    EXPECT_FALSE(dialogs->Showing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DialogManagerTest, TypingStepsWholeCodePoints) {
    // Each of these characters takes three bytes in UTF-8, so stepping by bytes would show a
    // broken piece of the first one. One step has to add all three.
    dialogs->StartDialog(Named("Chinese", {{"店主", "你好"}}));
    EXPECT_EQ(Shown(), "你");
    Step();
    EXPECT_EQ(Shown(), "你好");
}

TEST_F(DialogManagerTest, TextsAreReadAsDialogsAndShortOrBrokenOnesAreNotPlayed) {
    using Game::GlobalComponent::Qwest::Qwest;
    // Valid JSON, so it is turned down for its length and not for its syntax.
    Qwest::StartSelectedDialog("{}");
    EXPECT_FALSE(dialogs->Showing()) << "2 characters are not played";
    // Long enough to be tried, but cut off inside the list: the failure is logged and no dialog
    // opens.
    Qwest::StartSelectedDialog(R"({"DialogName": "Broken", "Replics": [)");
    EXPECT_FALSE(dialogs->Showing());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Dialog text does not read"));
    Qwest::StartSelectedDialog(
        R"({"DialogName": "Read", "SaveDialog": false, "Replics": [{"Actor": "A", "Replica": "ok"}]})");
    ASSERT_TRUE(dialogs->Showing());
    EXPECT_EQ(dialogs->Queue().front().DialogName, "Read");
    // Starting a dialog by a number outside the list throws, unlike a text that cannot be read,
    // which is just logged.
    EXPECT_THROW(dialogs->StartDialog(5), std::out_of_range);
}

} // namespace
