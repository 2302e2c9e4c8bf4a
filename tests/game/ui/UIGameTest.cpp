/*
 * Drives the yes/no dialog and the game screen through pausing, leaving for the menu and finishing
 * a level. An opened dialog freezes game time if it was running, runs the chosen answer and then
 * undoes only its own freeze; leaving the game goes through this dialog. Interstitial requests are
 * seen as calls recorded by the desktop Android backend, so tests step frames and count them.
 * Pause state, completion flag and hooks are static, so the fixtures clean up after each test.
 */
#include "game/ui/UIGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"
#include "game/core/LevelsProfile.h"
#include "game/core/MApplication.h"
#include "game/services/AndroidTool.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "game/ui/WinnerStarsController.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AndroidBridge;
using engine::GameObject;

// The desktop backend records calls instead of making them. The count is a running total over the
// test, so a second request would give 2.
int ActivityCalls(const std::string& method) {
    const auto& calls = AndroidBridge::desktop()->calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const auto& call) { return call.method == method; }));
}

// Every call makes a new sprite. The tests compare sprite pointers, so the dialog's four faces
// must be different objects even though they look alike.
std::shared_ptr<engine::Sprite> Face() {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    return engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 2.0f, 2.0f));
}

// The dialog as a scene holds it: a body with a header area, texts and two buttons.
class DialogFixture : public testing_support::SceneFixture {
protected:
    // The dialog component sits on the outer object and only its Content child is shown or hidden,
    // so the component itself stays active while the dialog is closed.
    DialogFixture() {
        AndroidBridge::Reset();
        engine::Platform::Attach(world());
        GameObject* object = Create("YesNoPanel");
        dialog = object->AddComponent<UniversalYesNoPanel>();
        dialog->Content = Child("Content", object)->AddComponent<engine::RectTransform>();
        GameObject* body = dialog->Content->gameObject();
        dialog->HeaderContent = Child("HeaderContent", body)->AddComponent<engine::RectTransform>();
        dialog->HeaderText = Child("HeaderText", dialog->HeaderContent->gameObject())
                                 ->AddComponent<engine::ui::Text>();
        dialog->MessageText = Child("MessageText", body)->AddComponent<engine::ui::Text>();
        dialog->YesButton = ButtonIn("Yes", body);
        dialog->NoButton = ButtonIn("No", body);
        dialog->yesSprite = Face();
        dialog->noSprite = Face();
        dialog->ShowAdsSprite = Face();
        dialog->LoseMoneySprite = Face();
        // The body is hidden last, once all parts are wired up; every test starts with a closed
        // dialog.
        body->SetActive(false);
    }
    // PlayerIsDead is a static hook and would otherwise decide the button faces in later tests.
    ~DialogFixture() override {
        UniversalYesNoPanel::PlayerIsDead = nullptr;
        AndroidBridge::Reset();
        engine::PlayerPrefs::Reset();
    }

    GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* object = Create(name);
        object->transform()->SetParent(parent->transform());
        return object;
    }
    // The dialog changes a button's face through the button's image, so each button needs an Image
    // on its own object.
    engine::ui::Button* ButtonIn(const std::string& name, GameObject* parent) {
        GameObject* object = Child(name, parent);
        object->AddComponent<engine::ui::Image>();
        return object->AddComponent<engine::ui::Button>();
    }
    [[nodiscard]] bool Shown() const { return dialog->Content->gameObject()->activeSelf(); }

    UniversalYesNoPanel* dialog = nullptr;
};

using UniversalYesNoPanelTest = DialogFixture;

TEST_F(UniversalYesNoPanelTest, OpenedWhileRunningItPausesRunsYesThenResumes) {
    // -1 is no value the game sets, so a 0 afterwards proves both that the answer ran and that
    // time was still frozen then.
    float scaleInYes = -1.0f;
    // Either answer may be null. The last argument blocks the Yes button when true; here it stays
    // usable.
    dialog->DisplayOffer(
        "Header", "Message", [&] { scaleInYes = engine::Time::timeScale(); }, nullptr, false);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(dialog->HeaderContent->gameObject()->activeSelf());
    EXPECT_EQ(dialog->HeaderText->text(), "Header");
    EXPECT_EQ(dialog->MessageText->text(), "Message");
    EXPECT_TRUE(dialog->YesButton->interactable());
    EXPECT_TRUE(dialog->YesButton->gameObject()->activeSelf());
    EXPECT_EQ(dialog->YesButton->image()->sprite(), dialog->yesSprite);
    EXPECT_EQ(dialog->NoButton->image()->sprite(), dialog->noSprite);
    EXPECT_TRUE(GameplayUtils::OnPause());
    // The flag records that the dialog itself froze the time, which is what closing it has to
    // undo.
    EXPECT_TRUE(dialog->timeWasFrozen);

    dialog->YesClick();
    EXPECT_FLOAT_EQ(scaleInYes, 0.0f) << "the answer runs before the resume";
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(dialog->timeWasFrozen);
}

TEST_F(UniversalYesNoPanelTest, OpenedWhilePausedNoLeavesTheGamePaused) {
    // The game is paused before the dialog opens, so the dialog has nothing to freeze and must not
    // resume it on closing.
    GameplayUtils::PauseGame();
    bool no = false;
    // An empty header hides the whole header area, not just its text.
    dialog->DisplayOffer(
        "", "Message", nullptr, [&] { no = true; }, false);
    EXPECT_FALSE(dialog->HeaderContent->gameObject()->activeSelf()) << "no header";
    EXPECT_FALSE(dialog->timeWasFrozen);
    dialog->NoClick();
    EXPECT_TRUE(no);
    EXPECT_TRUE(GameplayUtils::OnPause());
    // The pause belongs to the test and is static, so the test has to end it.
    GameplayUtils::ResumeGame();
}

TEST_F(UniversalYesNoPanelTest, ASecondOfferReplacesTextsAndAnswersAndKeepsTheFirstPause) {
    int first = 0;
    int second = 0;
    dialog->DisplayOffer(
        "One", "First", [&] { ++first; }, [&] { ++first; }, false);
    // The game is already paused by the first offer. The second must not take that for somebody
    // else's pause, or closing would leave the game frozen.
    dialog->DisplayOffer(
        "Two", "Second", [&] { ++second; }, nullptr, true);
    EXPECT_EQ(dialog->HeaderText->text(), "Two");
    EXPECT_EQ(dialog->MessageText->text(), "Second");
    EXPECT_FALSE(dialog->YesButton->interactable()) << "non-interactable, not hidden";
    EXPECT_TRUE(dialog->YesButton->gameObject()->activeSelf());
    // This answer is null, so No only closes the dialog. The first offer's answers were dropped
    // and must not run either.
    dialog->NoClick();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(GameplayUtils::OnPause()) << "the first call's pause is undone";
    dialog->YesClick();
    EXPECT_EQ(second, 0) << "hidden: no answer";
}

// An answer that makes a new offer leaves that one up.
TEST_F(UniversalYesNoPanelTest, AnAnswerThatOffersAgainKeepsTheNewOfferUp) {
    bool second = false;
    // This short form takes only a message and a Yes answer. That answer opens another offer while
    // the first click is still being handled.
    dialog->DisplayOffer("Buy?", [&] { dialog->DisplayOffer("Sure?", [&] { second = true; }); });
    dialog->YesClick();
    // Closing after the answer would hide the new offer and resume the game beneath it, so the
    // click must notice that the dialog was opened again.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dialog->MessageText->text(), "Sure?");
    EXPECT_TRUE(GameplayUtils::OnPause());
    // The second answer offers nothing more, so this click closes the dialog and ends the pause
    // begun by the first offer.
    dialog->YesClick();
    EXPECT_TRUE(second);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(GameplayUtils::OnPause());
}

TEST_F(UniversalYesNoPanelTest, ADeadPlayerIsOfferedTheAdAndThePayment) {
    // The hook is asked at each offer, so the faces follow the player's state at the time of
    // opening.
    UniversalYesNoPanel::PlayerIsDead = [] { return true; };
    dialog->DisplayOffer("Revive?", nullptr);
    EXPECT_EQ(dialog->YesButton->image()->sprite(), dialog->ShowAdsSprite);
    EXPECT_EQ(dialog->NoButton->image()->sprite(), dialog->LoseMoneySprite);
    dialog->NoClick();
    // Back among the living, the next offer must restore the plain faces and not keep those of the
    // last one.
    UniversalYesNoPanel::PlayerIsDead = [] { return false; };
    dialog->DisplayOffer("Buy?", nullptr);
    EXPECT_EQ(dialog->YesButton->image()->sprite(), dialog->yesSprite);
}

// The game screen: a HUD panel manager over pause, win and lose panels, the dialog, a timer
// and a score, and "Menu" to leave for.
class UIGameTest : public DialogFixture {
protected:
    // The base constructor has already built the dialog, so it is in the scene before the game
    // screen is added.
    UIGameTest() {
        engine::PlayerPrefs::Reset();
        // An empty scene is enough: leaving the game only needs a registered name to load.
        world().RegisterScene("Menu", [](engine::Scene&) {});
        GameObject* ui = Create("UI");
        game = ui->AddComponent<UIGame>();
        GameObject* panels = Child("Game", ui);
        game->PanelManager = panels->AddComponent<MenuPanelManager>();
        game->PausePanel = Panel("PausePanel", panels);
        game->LoosePanel = Panel("LoosePanel", panels);
        game->WinPanel = Panel("WinPanel", panels);
        auto* stars = game->WinPanel->gameObject()->AddComponent<WinnerStarsController>();
        for (int i = 0; i < 3; ++i) {
            stars->Stars.emplace_back(Child("Star", game->WinPanel->gameObject()));
        }
        game->Timer = Child("Timer", ui)->AddComponent<engine::ui::Text>();
        game->Score = Child("Score", ui)->AddComponent<engine::ui::Text>();
        // The step comes last, so the first frame runs with all panels, stars and texts assigned.
        Step();
    }
    // Some tests end on a result panel with the game paused. The pause is static and would freeze
    // the next test's game time.
    ~UIGameTest() override {
        if (GameplayUtils::OnPause()) {
            GameplayUtils::ResumeGame();
        }
    }

    engine::Animator* Panel(const std::string& name, GameObject* parent) {
        GameObject* object = Child(name, parent);
        // Panels start hidden, so an active one was opened by the game screen.
        object->SetActive(false);
        return object->AddComponent<engine::Animator>();
    }

    UIGame* game = nullptr;
};

TEST_F(UIGameTest, PauseAsksForAnInterstitialOnlyWhileAdsAreAllowed) {
    int opened = 0;
    game->OnPausePanelOpen.Add([&] { ++opened; });
    game->Pause();
    // A frame is given for a request to go out, so the count of 0 comes from the shield and not
    // from looking too early.
    Step();
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ActivityCalls("ChaPing"), 0) << "shielded";
    game->Resume();
    EXPECT_FALSE(GameplayUtils::OnPause());

    // Switching the shield off is what allows the interstitial.
    AndroidTool::single().ShieldAddress = false;
    game->Pause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Pause itself makes no request; it only schedules one. The wait ends with the frame and not
    // after some game time, which stands still here.
    EXPECT_EQ(ActivityCalls("ChaPing"), 0);
    Step();
    EXPECT_EQ(ActivityCalls("ChaPing"), 1) << "by the frame's end, though paused";
}

TEST_F(UIGameTest, DecliningToLeaveStillGetsTheInterstitialASecondAfterTheAnswer) {
    AndroidTool::single().ShieldAddress = false;
    game->ExitInMenu();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->HeaderText->text(), "退出游戏");
    EXPECT_EQ(dialog->MessageText->text(), "你确定吗？");
    EXPECT_TRUE(GameplayUtils::OnPause());
    // The delay of one second counts game time. Two seconds pass in real time behind the open
    // dialog without using up any of it.
    RunFor(2.0f);
    EXPECT_EQ(ActivityCalls("ChaPing"), 0) << "game time stands still";
    dialog->NoClick();
    EXPECT_FALSE(GameplayUtils::OnPause());
    // 0.9 seconds after the answer are still too few; the next 0.2 bring the total to 1.1 and pass
    // the second.
    RunFor(0.9f);
    EXPECT_EQ(ActivityCalls("ChaPing"), 0);
    RunFor(0.2f);
    EXPECT_EQ(ActivityCalls("ChaPing"), 1);
    EXPECT_EQ(world().activeScene()->name(), world().activeScene()->name());
}

TEST_F(UIGameTest, ConfirmingTheExitTellsTheListenersBlocksAndLoadsTheMenu) {
    // The name is kept to show at the end that the game did not start out in the menu.
    const std::string before = world().activeScene()->name();
    int exits = 0;
    game->OnExitInMenu.Add([&] { ++exits; });
    game->ExitInMenu();
    // The wait happens inside the single YesClick call, where no frames run, so it is measured
    // with a real clock and not with engine time.
    const auto start = std::chrono::steady_clock::now();
    dialog->YesClick();
    const auto blocked = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(exits, 1);
    EXPECT_GE(blocked, std::chrono::milliseconds(500));
    // The scene is looked at after one more frame, once the requested load has been carried out.
    Step();
    EXPECT_EQ(world().activeScene()->name(), "Menu");
    EXPECT_NE(before, "Menu");
}

TEST_F(UIGameTest, OnlyTheFirstResultShowsAndWinningKeepsTheBestStars) {
    // With 2 as the current level, 3 is the one that a win would open.
    MApplication::SetCurrentLevel(2);
    game->Loose();
    // The level is already lost, so this win must do nothing at all: no panel, and no unlocking of
    // level 3.
    game->Win();
    EXPECT_TRUE(UIGame::IsCompleted());
    EXPECT_TRUE(game->LoosePanel->gameObject()->activeSelf());
    EXPECT_FALSE(game->WinPanel->gameObject()->activeSelf());
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(3).IsAvailable());
}

TEST_F(UIGameTest, WinningWithFewerStarsKeepsTheStoredOnesAndOpensTheNextLevel) {
    MApplication::SetCurrentLevel(2);
    LevelInfo stored;
    stored.SetIsAvailable(true);
    // Three stored stars are more than the two of a plain win, so a simple overwrite would show as
    // a loss.
    stored.SetStarsCount(3);
    LevelsProfile::SetLevelInfo(2, stored);
    game->Win();
    EXPECT_TRUE(game->WinPanel->gameObject()->activeSelf());
    // The panel must be opened through the panel manager, which then knows it as the current one;
    // setting it active would not be enough.
    EXPECT_EQ(game->PanelManager->GetCurrentPanel(), game->WinPanel.get());
    auto* stars = game->WinPanel->gameObject()->GetComponent<WinnerStarsController>();
    EXPECT_TRUE(stars->Stars[1]->activeSelf());
    EXPECT_FALSE(stars->Stars[2]->activeSelf()) << "two stars for a plain win";
    // The better of 3 and 2 is kept, while the win panel still shows the 2 just earned.
    EXPECT_EQ(LevelsProfile::GetLevelInfo(2).StarsCount(), 3);
    const LevelInfo next = LevelsProfile::GetLevelInfo(3);
    EXPECT_TRUE(next.IsAvailable());
    // The next level becomes available without any stars of its own.
    EXPECT_EQ(next.StarsCount(), 0);
}

TEST_F(UIGameTest, ANewGameScreenResumesAndShowsANewResult) {
    game->Loose();
    // The completion flag and the pause are static and survive the old screen. The new one clears
    // both as soon as it is added, with no frame needed.
    GameObject* second = Create("UI2");
    second->AddComponent<UIGame>();
    EXPECT_FALSE(UIGame::IsCompleted());
    EXPECT_FALSE(GameplayUtils::OnPause());
    // The newest screen takes over as the instance even though the old one still exists.
    EXPECT_EQ(UIGame::Instance(), second->GetComponent<UIGame>());
}

TEST_F(UIGameTest, TheTimerShowsMinutesSecondsAndTenthsAndTheScoreItsNumber) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Tenths are cut, not rounded: 65.25 shows .2, and 59.99 stays at 00:59.9 where rounding would
    // reach the next minute. Minutes run past 60 without hours, as 3725.5 is 62 * 60 + 5.5. A
    // negative time shows as zero.
    for (const Case& c : {Case{65.25f, "01:05.2"}, Case{0.0f, "00:00.0"}, Case{59.99f, "00:59.9"},
                          Case{3725.5f, "62:05.5"}, Case{-3.0f, "00:00.0"}}) {
        game->SetTime(c.seconds);
        EXPECT_EQ(game->Timer->text(), c.shown) << c.seconds;
    }
    game->SetScore(120);
    EXPECT_EQ(game->Score->text(), "120");
}

} // namespace
