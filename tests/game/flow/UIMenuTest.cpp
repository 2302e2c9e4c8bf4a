/*
 * Checks the two menu actions that ask first, starting a new game and quitting, by pressing the
 * dialog's buttons and reading what changed. The fixture builds a whole menu by hand, then runs
 * one frame so that its components have started before a test begins. Opened panels, the reset and
 * the scene load all write to one list, which lets a test compare their order and not just their
 * results.
 */
#include "game/flow/UIMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/flow/LoadSceneController.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UniversalYesNoPanel.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The menu's root over a panel manager, a loading panel, a blocking loader of "Game" and the
// dialog; the order of the new game's steps is recorded.
class UIMenuTest : public testing_support::SceneFixture {
protected:
    // Preferences and the bridge are cleared before any component exists, so nothing can start
    // with values left by an earlier test.
    UIMenuTest() {
        engine::PlayerPrefs::Reset();
        engine::AndroidBridge::Reset();
        engine::Platform::Attach(world());
        LoadSceneController::SetBlocker([](std::chrono::milliseconds) {});
        world().RegisterScene("Game", [this](engine::Scene&) { steps.push_back("load"); });
        GameObject* dialogObject = Create("YesNoPanel");
        dialog = dialogObject->AddComponent<UniversalYesNoPanel>();
        // The content is a child of the dialog's object, so hiding it closes the dialog while the
        // component itself stays active.
        GameObject* content = Child("Content", dialogObject);
        dialog->Content = content->AddComponent<engine::RectTransform>();
        GameObject* header = Child("HeaderContent", content);
        dialog->HeaderContent = header->AddComponent<engine::RectTransform>();
        dialog->HeaderText = Child("HeaderText", header)->AddComponent<engine::ui::Text>();
        dialog->MessageText = Child("MessageText", content)->AddComponent<engine::ui::Text>();
        content->SetActive(false);

        GameObject* canvas = Create("Canvas");
        panels = canvas->AddComponent<MenuPanelManager>();
        GameObject* loadingObject = Child("Loading", canvas);
        // Starts hidden, so that finding it active later proves the menu opened it.
        loadingObject->SetActive(false);
        loading = loadingObject->AddComponent<engine::Animator>();
        menu = canvas->AddComponent<UIMenu>();
        menu->PanelManager = panels;
        menu->LoadingPanel = loading;
        auto* controller = Create("SceneController")->AddComponent<LoadSceneController>();
        controller->SceneToLoad = Constants::Scenes::Game;
        menu->SceneController = controller;
        menu->Background1 = Create("Background1");
        GameObject* tutorial = Create("Tutorial");
        // Begins in the opposite state to Background1; a new game must swap the two.
        tutorial->SetActive(false);
        menu->Tutorial = tutorial;
        // A static callback that holds this fixture, so the destructor has to clear it before the
        // fixture goes away.
        MenuPanelManager::OnMenuPanelOpened = [this](const std::string& name) {
            steps.push_back("open " + name);
        };
        Step();
    }
    ~UIMenuTest() override {
        // The new-game test registers a reset step that also captures the fixture; it must not
        // survive into the next test.
        BaseProfile::ClearResetStages();
        MenuPanelManager::OnMenuPanelOpened = nullptr;
        engine::AndroidBridge::Reset();
        engine::PlayerPrefs::Reset();
    }

    // Parents the object after creating it; the parent must not be null.
    GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* object = Create(name);
        object->transform()->SetParent(parent->transform());
        return object;
    }

    UniversalYesNoPanel* dialog = nullptr;
    MenuPanelManager* panels = nullptr;
    engine::Animator* loading = nullptr;
    UIMenu* menu = nullptr;
    std::vector<std::string> steps;
};

TEST_F(UIMenuTest, ANewGameWipesTheProgressKeepsTheSettingsAndLoadsTheGame) {
    BaseProfile::StoreValue(7, "QualityLevel");
    BaseProfile::StoreValue(true, "SkipTraining");
    // QualityLevel is listed for removal alongside Money on purpose: it must survive even then, so
    // the menu has to protect it actively.
    BaseProfile::SetResetNames(BaseProfile::ResetStage::StatsNames, {"Money", "QualityLevel"});
    BaseProfile::StoreValue(500, "Money");
    BaseProfile::SetResetStep(BaseProfile::ResetStage::PlayerInfo,
                              [this] { steps.push_back("reset"); });
    menu->StartNewGame();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->HeaderText->text(), "新游戏");
    EXPECT_EQ(dialog->MessageText->text(), "开始新游戏吗？所有的进度将会丢失。");
    EXPECT_TRUE(BaseProfile::HasKey("Money")) << "nothing before the answer";

    // The wipe, the loading panel and the tutorial are all in place when this call returns; only
    // the scene load is given a further frame.
    dialog->YesClick();
    EXPECT_EQ(BaseProfile::ResolveValue<int>("QualityLevel", 0), 7) << "a device setting";
    EXPECT_FALSE(BaseProfile::HasKey("Money"));
    EXPECT_FALSE(BaseProfile::HasKey("SkipTraining"));
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_EQ(panels->GetCurrentPanel(), loading);
    EXPECT_FALSE(menu->Background1->activeSelf());
    EXPECT_TRUE(menu->Tutorial->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    Step();
    // The reset comes first, so the game is not built on old progress, and the loading panel is up
    // before the load begins.
    EXPECT_EQ(steps, (std::vector<std::string>{"reset", "open Loading", "load"}));
    EXPECT_EQ(world().activeScene()->name(), "Game");
}

TEST_F(UIMenuTest, QuittingAsksWithoutAHeaderAndQuitsOnYes) {
    menu->CloseApplication();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_FALSE(dialog->HeaderContent->gameObject()->activeSelf());
    EXPECT_EQ(dialog->MessageText->text(), "你确定要退出吗？");
    EXPECT_FALSE(world().quitRequested());
    // Declining must leave no trace: the same question can be asked again, and only the second
    // answer quits.
    dialog->NoClick();
    EXPECT_FALSE(world().quitRequested());
    menu->CloseApplication();
    dialog->YesClick();
    EXPECT_TRUE(world().quitRequested());
}

} // namespace
