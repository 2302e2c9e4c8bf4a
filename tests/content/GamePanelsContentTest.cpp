// The pause and the way back to the menu in the real "Game", by touches: the pause button, the
// pause panel's exit, the dialog's answers.

#include "content/Content.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/HudWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/ui/UIGame.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;

// Each test gets a fresh world with the content registered but no scene loaded, so a test loads
// the scene it needs before it touches any panel or counter.
class GamePanelsContentTest : public testing_support::SceneFixture {
protected:
    // The preferences, the Android bridge and the reset stages are reached through static calls,
    // not through the world, so a new world alone would not clear what an earlier test left in
    // them.
    GamePanelsContentTest() {
        engine::PlayerPrefs::Reset();
        engine::AndroidBridge::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        engine::Platform::Attach(world());
    }
    ~GamePanelsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::AndroidBridge::Reset();
        engine::PlayerPrefs::Reset();
    }

    // Asks the world again on every call, so the answer is current right after a scene change. A
    // scene must already be loaded, because the active scene is dereferenced unchecked.
    [[nodiscard]] std::string Active() { return world().activeScene()->name(); }
};

// One play-through whose steps depend on each other: time is stopped by the pause button, stays
// stopped while the dialog opens and is declined, runs again on resume, and is stopped once more
// before the confirmed exit.
TEST_F(GamePanelsContentTest, ThePlayerPausesDeclinesToLeaveResumesThenLeavesForTheMenu) {
    world().LoadScene("Game");
    RunFor(0.5f);
    ASSERT_EQ(Active(), "Game");
    UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_NE(UIGame::Instance(), nullptr);
    ASSERT_NE(UIGame::Instance()->PausePanel.get(), nullptr);
    GameObject* pause = UIGame::Instance()->PausePanel->gameObject();
    GameObject* main = GameObject::Find("UI/Canvas/Game/Main");
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(pause->activeSelf());
    // Read before the tap, so the frames the tap itself takes are part of the difference. The 0.2
    // below leaves room for them, while a clock that kept running would gain about 1 s.
    const float before = engine::Time::time();

    Tap(content::scenes::PauseButton);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    RunFor(1.0f);
    EXPECT_LT(engine::Time::time() - before, 0.2f) << "the city stands still";

    Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ExitButton");
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->HeaderText->text(), "退出游戏");
    EXPECT_EQ(dialog->MessageText->text(), "你确定吗？");
    Tap(std::string(content::scenes::YesNoPanel) + "/Content/NoButton");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the dialog did not make this pause";
    EXPECT_TRUE(pause->activeSelf());

    Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ResumeButton");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_TRUE(main->activeSelf());

    int exits = 0;
    // Added only after the declined round, so exactly one call is expected, from the Yes tap. The
    // lambda holds a reference to a local, so the event must not fire after the test body ends.
    UIGame::Instance()->OnExitInMenu.Add([&] { ++exits; });
    Tap(content::scenes::PauseButton);
    Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ExitButton");
    Tap(std::string(content::scenes::YesNoPanel) + "/Content/YesButton");
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Active(), "Menu");
    // The scene has already changed when the tap returns; the menu gets one frame before its time
    // scale is read, since the exit began with the scale at 0.
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the menu runs";
    EXPECT_NE(GameObject::Find(content::scenes::MenuYesNoPanel), nullptr);
}

} // namespace

namespace {

// The counters on the game screen follow the player's values, also when the game was
// entered from the menu (whose values object lives on).
TEST_F(GamePanelsContentTest, TheMoneyCounterFollowsThePlayersMoneyAfterTheMenu) {
    // Both flags are stored before the menu loads, so it finds them set from its first frame.
    BaseProfile::StoreValue(true, "PerformanceDetected");
    BaseProfile::StoreValue(true, "PPConfirmed");
    world().LoadScene("Menu");
    RunFor(0.5f);
    ASSERT_EQ(Active(), "Menu");
    // Set while the menu is up and the game's counter does not exist yet, so the counter has to
    // read the present value when it appears instead of waiting for the next change.
    PlayerInfoManager::SetMoney(250);
    world().LoadScene("Game");
    RunFor(0.5f);
    ASSERT_EQ(Active(), "Game");
    GameObject* money = GameObject::Find(content::scenes::MoneyCounter);
    ASSERT_NE(money, nullptr);
    auto* text = money->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text(), "$250");
    // 250 + 50 gives 300. No frame is stepped before the check, so the text has to change within
    // the call itself.
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, 50, false);
    EXPECT_EQ(text->text(), "$300");
    GameObject* experience = GameObject::Find(content::scenes::ExperienceCounter);
    ASSERT_NE(experience, nullptr);
    // The expected text is built from the live values, as current/needed, so the test does not
    // depend on how much experience a level takes.
    EXPECT_EQ(GameObject::Find(std::string(content::scenes::ExperienceCounter) + "/Value")
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              std::to_string(PlayerInfoManager::Experience()) + "/" +
                  std::to_string(LevelManager::Instance()->ExpForNextLevel));
    EXPECT_EQ(GameObject::Find(content::scenes::LevelUpBadge) != nullptr,
              PlayerInfoManager::UpgradePoints() > 0);

    // Back in the menu and in again: the first screen's counters are gone and skipped.
    world().LoadScene("Menu");
    RunFor(0.5f);
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::Money, 10, false);
    world().LoadScene("Game");
    RunFor(0.5f);
    // 300 from the first visit plus the 10 added in the menu. The counter is looked up again
    // because money and text point into the first game screen.
    EXPECT_EQ(
        GameObject::Find(content::scenes::MoneyCounter)->GetComponent<engine::ui::Text>()->text(),
        "$310");
}

} // namespace
