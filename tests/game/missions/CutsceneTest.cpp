/*
 * Plays lists of frames through a cutscene manager and checks when each frame gives way to the
 * next and how the whole cutscene ends. A test queues frames of actions, starts them with Run,
 * then ends them through an action, the manager, the player's death or the clock. The two
 * callbacks given to the manager write "normal" or "forced" into one list, which shows both which
 * of them ran and how often. Around that the tests watch what a cutscene borrows, the HUD panel
 * and the camera mode, and that both are given back.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EmptyCameraMode.h"
#include "game/characters/Player.h"
#include "game/core/PoolManager.h"
#include "game/missions/AnimatePanel.h"
#include "game/missions/CustscenCameraControl.h"
#include "game/missions/CutsceneManager.h"
#include "game/missions/CutscenePanel.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace GC = Game::GlobalComponent;
using engine::GameObject;
using Game::Character::CameraManager;
using Game::Character::Modes::CameraMode;
using Game::Character::Modes::EmptyCameraMode;

// An action that plays until the test ends it, or ends by itself at its start.
class TestAction : public GC::Cutscene {
public:
    // The base class starts first, so an action with endAtStart is already playing when it ends.
    // The manager then gets that end while it is still starting the frame.
    void StartScene() override {
        ++starts;
        Cutscene::StartScene();
        if (endAtStart) {
            EndScene(true);
        }
    }
    // Counts every call, whether it comes from the test, from StartScene or from the manager
    // stopping the frame.
    void EndScene(bool isCheck) override {
        ++ends;
        Cutscene::EndScene(isCheck);
    }

    bool endAtStart = false;
    int starts = 0;
    int ends = 0;
};

// A cutscene manager, its panel on a HUD switcher, a camera rig with its start mode and the
// pooled cutscene mode; frames are added by the tests.
class CutsceneTest : public testing_support::SceneFixture {
protected:
    CutsceneTest() {
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
        GameObject* hud = Create("Hud");
        panels = hud->AddComponent<MenuPanelManager>();
        GameObject* main = Create("Main");
        main->transform()->SetParent(hud->transform());
        mainPanel = main->AddComponent<engine::Animator>();
        panels->FirstOpen = mainPanel;
        // The main panel is open before any cutscene, and CutscenePanelOpen takes this as the
        // resting state.
        panels->OpenPanel(mainPanel);
        GameObject* node = Create("CutscenePanel");
        node->transform()->SetParent(hud->transform());
        auto* panel = node->AddComponent<GC::CutscenePanel>();
        GameObject* screen = Create("Screen");
        screen->transform()->SetParent(node->transform());
        panel->CutsceneAnimator = screen->AddComponent<engine::Animator>();
        image = screen->AddComponent<engine::ui::Image>();
        panel->mainAnimator = mainPanel;
        panel->MenuManager = panels;
        screen->SetActive(false);

        GameObject* view = Create("Camera");
        cameras = view->AddComponent<CameraManager>();
        cameras->VelixCamera = view->AddComponent<engine::Camera>();
        start = Create("StartMode")->AddComponent<EmptyCameraMode>();
        cameras->ActivateModeOnStart = start;
        // A template, not a mode in the scene. The mode in use during a hold is a pooled one, so
        // the tests compare the current mode with start instead of with this pointer.
        cameraTemplate = world().CreateTemplate("CutsceneMode")->AddComponent<EmptyCameraMode>();

        manager = Create("Cutscene")->AddComponent<GC::CutsceneManager>();
    }
    // After the first step the start mode is set outright, so each test begins from a known camera
    // mode.
    void SetUp() override {
        Step();
        cameras->SetMode(start, false);
    }

    template <class T> T* Action(const char* name, bool main = false) {
        auto* action = Create(name)->AddComponent<T>();
        action->Name = name;
        action->IsMainAction = main;
        return action;
    }
    // Must be called before Run for the frame to be part of that run. No test lets the default 10
    // s pass, so only a frame given its own time can run out.
    void Frame(std::vector<engine::Ptr<GC::Cutscene>> actions, float time = 10.0f,
               bool endMain = false) {
        GC::CutsceneManager::Frame frame;
        frame.Scenes = std::move(actions);
        frame.Time = time;
        frame.EndMainAction = endMain;
        manager->Scenes.push_back(frame);
    }
    // Makes an action that holds the camera at (5, 3, -5), the position the camera test reads back
    // after a step.
    GC::CustscenCameraControl* Hold(const char* name) {
        auto* hold = Action<GC::CustscenCameraControl>(name);
        hold->CameraMode = cameraTemplate;
        GameObject* point = Create("Point");
        point->transform()->SetPosition({5, 3, -5});
        hold->CameraPosition = point->transform();
        return hold;
    }
    void Run() {
        manager->Init([this] { ends.push_back("normal"); }, [this] { ends.push_back("forced"); });
    }
    // Any panel other than the main one counts as the cutscene's, which holds because this HUD has
    // just the two.
    [[nodiscard]] bool CutscenePanelOpen() const {
        return panels->GetCurrentPanel() != mainPanel.get();
    }

    MenuPanelManager* panels = nullptr;
    engine::Ptr<engine::Animator> mainPanel;
    engine::ui::Image* image = nullptr;
    CameraManager* cameras = nullptr;
    EmptyCameraMode* start = nullptr;
    EmptyCameraMode* cameraTemplate = nullptr;
    GC::CutsceneManager* manager = nullptr;
    std::vector<std::string> ends;
};

TEST_F(CutsceneTest, FramesWhoseActionsEndEarlyOrHaveNoneMoveOnAtOnce) {
    auto* quick = Action<TestAction>("Quick");
    quick->endAtStart = true;
    auto* slow = Action<TestAction>("Slow");
    Frame({quick});
    Frame({});
    Frame({slow});
    Run();
    // All of this happens inside Run, with no step: frame 0 ends at its start, frame 1 has nothing
    // to wait for, and frame 2 stays because Slow does not end by itself.
    EXPECT_EQ(manager->CurrentIndex(), 2) << "the first two frames are over at their start";
    EXPECT_TRUE(manager->Inited());
    EXPECT_TRUE(CutscenePanelOpen());
    slow->EndScene(true);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(ends, std::vector<std::string>{"normal"});
    EXPECT_FALSE(CutscenePanelOpen());
}

TEST_F(CutsceneTest, TheMainActionEndsItsFrameWhenTheFrameSaysSo) {
    auto* main = Action<TestAction>("Main", true);
    auto* side = Action<TestAction>("Side");
    Frame({main, side}, 10.0f, true);
    Run();
    // Side is still playing here. Without the frame's EndMainAction flag the frame would have an
    // action left to wait for.
    main->EndScene(true);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(side->ends, 1) << "stopped with its frame";
    EXPECT_FALSE(side->IsPlaying);
    EXPECT_EQ(ends, std::vector<std::string>{"normal"});
}

TEST_F(CutsceneTest, AFramePastItsTimeAbortsWithTheForcedCallback) {
    auto* slow = Action<TestAction>("Slow");
    auto* later = Action<TestAction>("Later");
    Frame({slow}, 2.0f);
    Frame({later});
    Run();
    // 1.9 s is inside the frame's 2 s and 1.9 + 0.2 = 2.1 s is past it. Running out of time ends
    // the whole cutscene, so the second frame never starts.
    RunFor(1.9f);
    EXPECT_TRUE(manager->Inited());
    RunFor(0.2f);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(ends, std::vector<std::string>{"forced"});
    EXPECT_FALSE(slow->IsPlaying);
    EXPECT_EQ(later->starts, 0);
    EXPECT_FALSE(CutscenePanelOpen());
}

TEST_F(CutsceneTest, ADeathAbortsAndADeathAfterTheEndRunsNoCallback) {
    Frame({Action<TestAction>("Slow")});
    // The player of the scene data when no interactions manager names one.
    auto* player = Create("Robot")->AddComponent<Game::Character::CharacterController::Player>();
    manager->player = player;
    Run();
    player->DiedEvent.Invoke();
    EXPECT_EQ(ends, std::vector<std::string>{"forced"});
    player->DiedEvent.Invoke();
    EXPECT_EQ(ends, std::vector<std::string>{"forced"});

    auto* quick = Action<TestAction>("Quick");
    quick->endAtStart = true;
    // The old frame is dropped first, since a new run plays the list from its beginning and Slow
    // would hold it there.
    manager->Scenes = {};
    Frame({quick});
    Run();
    EXPECT_EQ(ends, (std::vector<std::string>{"forced", "normal"}));
    player->DiedEvent.Invoke();
    EXPECT_EQ(ends.size(), 2U) << "no longer watched";
}

TEST_F(CutsceneTest, ASecondStartWhileRunningIsRefused) {
    auto* slow = Action<TestAction>("Slow");
    Frame({slow});
    Run();
    // Both callbacks of the refused start write "second", so either of them running would show in
    // the list.
    manager->Init([this] { ends.push_back("second"); }, [this] { ends.push_back("second"); });
    EXPECT_EQ(slow->starts, 1);
    EXPECT_TRUE(log().Contains("already running"));
    slow->EndScene(true);
    EXPECT_EQ(ends, std::vector<std::string>{"normal"});
}

TEST_F(CutsceneTest, TwoFramesHoldingTheCameraKeepItAndTheStartModeReturnsAfterTheLast) {
    auto* first = Action<TestAction>("First");
    auto* second = Action<TestAction>("Second");
    Frame({first, Hold("Hold1")});
    Frame({second, Hold("Hold2")});
    Run();
    CameraMode* held = cameras->GetCurrentCameraMode();
    EXPECT_NE(held, start);
    Step();
    EXPECT_EQ(cameras->VelixCamera->transform()->position(), engine::Vector3(5, 3, -5));
    // Both frames have a test action that does not end by itself, so the frames change only at
    // these calls.
    manager->StopFrame();
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_NE(cameras->GetCurrentCameraMode(), start) << "no game camera between the frames";
    // A missing mode would also differ from start and pass the check above, so null is ruled out
    // separately.
    ASSERT_NE(cameras->GetCurrentCameraMode(), nullptr);
    manager->StopFrame();
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(cameras->GetCurrentCameraMode(), start);
}

TEST_F(CutsceneTest, AnAbortBringsTheStartModeBackFromAHold) {
    Frame({Action<TestAction>("Slow"), Hold("Hold")});
    // The next frame holds the camera too. An ordinary move to it would keep the hold, but an
    // abort never gets there and must give the camera back.
    Frame({Hold("Next")});
    Run();
    manager->StopAllFrame();
    EXPECT_EQ(cameras->GetCurrentCameraMode(), start);
}

TEST_F(CutsceneTest, TheFadeBlendsTheScreenAndEndsTransparentAfterItsTimeOut) {
    auto* fade = Action<GC::AnimatePanel>("Fade", true);
    fade->StartColor = engine::Color(0, 0, 0, 0);
    fade->EndColor = engine::Color(0, 0, 0, 1);
    fade->TimeOut = 1.0f;
    fade->Speed = 2.0f;
    Frame({fade}, 5.0f, true);
    Run();
    // At 0.5 s the fade is under way and the screen partly covered. At 0.5 + 0.6 = 1.1 s the 1 s
    // TimeOut has passed, and the alpha is 0 although EndColor has 1. The frame's own 5 s are far
    // off, so the end is a normal one.
    RunFor(0.5f);
    EXPECT_GT(image->color().a, 0.0f);
    EXPECT_TRUE(manager->Inited());
    RunFor(0.6f);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(ends, std::vector<std::string>{"normal"});
    EXPECT_EQ(image->color().a, 0.0f);
}

} // namespace
