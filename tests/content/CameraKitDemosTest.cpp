// The camera kit's demo scenes: each runs clean, the menus switch the camera among the kit's
// modes (which then keep their target in view), and the small examples do their part.

#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camera/EffectManager.h"
#include "game/camera/Fall.h"
#include "game/camerademo/AIController.h"
#include "game/camerademo/DemoMain.h"
#include "game/camerademo/DummyDemo.h"
#include "game/camerademo/DummyPlayer.h"
#include "game/camerademo/HelpScreen.h"
#include "game/camerademo/MultiplayerDemo.h"
#include "game/camerademo/SpawnDespawn.h"
#include "game/characters/Player.h"
#include "game/input/BaseControl.h"
#include "game/input/InputManager.h"
#include "game/input/MobileControls.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;
using Game::Character::CameraManager;
using Game::Character::CharacterController::AIController;
using Game::Character::CharacterController::DummyPlayer;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;
using ModeType = Game::Character::Modes::Modes::Type;
using Preset = Game::Character::Input::InputPreset;

// Needed to turn GUI points, measured from the top, into mouse positions, measured from the
// bottom.
constexpr int ScreenHeight = 600;

// Fixes the screen at 800 by 600 so that GUI points and projected points are the same on every
// run. The static helpers look up the kit's singletons at each call, so they serve whichever scene
// is loaded, but they dereference without a check and need a loaded kit scene.
class CameraKitDemosTest : public testing_support::SceneFixture {
protected:
    CameraKitDemosTest() {
        engine::Screen::SetResolution(800, ScreenHeight);
        content::RegisterContent(world());
    }

    // The step after the load gives the new scene a frame before a test looks up its objects or
    // clicks on its menus.
    void Load(const char* scene) {
        world().LoadSceneNow(scene);
        Step();
    }
    static CameraManager& Manager() { return *CameraManager::Instance(); }
    static engine::Transform& Camera() { return *Manager().VelixCamera->transform(); }
    // Dereferences the current mode, so it must not be called while there is none, as after a
    // despawn. Tests that could meet that state assert on the pointer first.
    static ModeType Mode() { return Manager().GetCurrentCameraMode()->Type(); }
    static Preset CurrentPreset() {
        return InputManager::Instance()->GetInputPresetCurrent()->PresetType();
    }
    // How straight the camera looks at the point: 1 dead ahead.
    static float Facing(const Vector3& point) {
        // Both vectors have length 1, so the dot product is the cosine of the angle between them.
        // The 0.9 used by the tests allows about 26 degrees off centre, and a point behind the
        // camera gives a negative value.
        return Vector3::Dot(Camera().forward(), (point - Camera().position()).normalized());
    }
    // A click at a GUI point (y down); the mouse is in screen pixels (y up).
    void Click(const Vector2& guiPoint) {
        // With a height of 600, the GUI point (60, 25) becomes the mouse position (60, 575). Press
        // and release each get their own step, so the GUI sees them in separate frames, and the
        // effect of the click can be checked on return.
        engine::InputFeed::MouseMove({guiPoint.x, ScreenHeight - guiPoint.y});
        engine::InputFeed::MouseDown(0);
        Step();
        engine::InputFeed::MouseUp(0);
        Step();
    }
    // The middle of the stacked menu button `index` below a menu at `menu`.
    static Vector2 MenuButton(const Vector2& menu, int index) {
        // Rows are 30 high and the menu's own toggle takes the first, hence index + 1; 50 and 15
        // lead to the inside of the button. For a menu at y = 10, index 2 gives 10 + 90 + 15 =
        // 115.
        return {menu.x + 50.0f, menu.y + 30.0f * static_cast<float>(index + 1) + 15.0f};
    }
    // Reads what the last repaint drew, in drawing order, so a change of state shows up here only
    // after another step.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const engine::GuiDrawCall& call : engine::GuiSystem::Of(world()).lastRepaint()) {
            if (call.kind == engine::GuiDrawKind::Box) {
                texts.push_back(call.text);
            }
        }
        return texts;
    }
    // The sum fails the test if anything went wrong, and the loop then adds each error's or
    // exception's message to the report. Entries of lower levels are let through.
    void ExpectNoErrors() {
        EXPECT_EQ(log().Count(engine::LogLevel::Error) + log().Count(engine::LogLevel::Exception),
                  0);
        for (const auto& entry : log().Entries()) {
            if (entry.level == engine::LogLevel::Error ||
                entry.level == engine::LogLevel::Exception) {
                ADD_FAILURE() << entry.message;
            }
        }
    }
};

TEST_F(CameraKitDemosTest, EveryDemoSceneRunsFiveSecondsWithoutAnError) {
    const struct {
        const char* scene;
        ModeType start;
    } cases[] = {
        {content::scenes::CameraDemo, ModeType::ThirdPerson},
        {content::scenes::CameraDummyDemo, ModeType::ThirdPerson},
        {content::scenes::CameraMultiplayerDemo, ModeType::ThirdPerson},
        {content::scenes::CameraSpawnDespawnDemo, ModeType::ThirdPerson},
        {content::scenes::CameraCustomInputDemo, ModeType::Orbit},
    };
    for (const auto& [scene, start] : cases) {
        SCOPED_TRACE(scene);
        Load(scene);
        RunFor(5.0f);
        // A fatal check, because Mode() on the next line dereferences this pointer.
        ASSERT_NE(Manager().GetCurrentCameraMode(), nullptr);
        EXPECT_EQ(Mode(), start);
        EXPECT_GT(Facing(Manager().CameraTarget->position()), 0.9f)
            << "the camera looks at its target";
        ExpectNoErrors();
        // All the scenes share one log, so it is emptied here to keep one scene's errors from
        // being counted again under the next scene's trace.
        log().Clear();
    }
}

// Each set-up switches the mode and its preset; the target is then moved 5 m and the mode
// keeps it: the followers move along, the RTS view centres on it when it starts, the orbit
// and look-at views keep it in sight from where they stand.
TEST_F(CameraKitDemosTest, DemoMainSwitchesToEachModeWhichKeepsItsTarget) {
    Load(content::scenes::CameraDemo);
    auto* menu = engine::FindObjectOfType<DemoMain>();
    ASSERT_NE(menu, nullptr);
    // Kept to compare against after each set-up: switching modes must leave the camera on this
    // same body, not on a new one.
    engine::Transform* body = Manager().CameraTarget.get();
    ASSERT_NE(body->GetComponent<AIController>(), nullptr);
    enum class Keeps { Follows, CentresOnStart, InSight };
    const struct {
        void (DemoMain::*setup)();
        ModeType mode;
        Preset preset;
        Keeps keeps;
    } cases[] = {
        {&DemoMain::SetupThirdPerson, ModeType::ThirdPerson, Preset::ThirdPerson, Keeps::Follows},
        {&DemoMain::SetupFPS, ModeType::FPS, Preset::FPS, Keeps::Follows},
        {&DemoMain::SetupRTS, ModeType::RTS, Preset::RTS, Keeps::CentresOnStart},
        {&DemoMain::SetupRPG, ModeType::RPG, Preset::RPG, Keeps::Follows},
        {&DemoMain::SetupOrbit, ModeType::Orbit, Preset::Orbit, Keeps::InSight},
        {&DemoMain::SetupLookAt, ModeType::LookAt, Preset::Orbit, Keeps::InSight},
    };
    // The body is not put back between cases. It goes to x = 5, 10, 15 and so on, so each mode
    // starts with the target where the last case left it and sees the same 5 m move.
    float x = 0.0f;
    for (const auto& [setup, mode, preset, keeps] : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(mode)));
        (menu->*setup)();
        RunFor(2.0f);
        EXPECT_EQ(Mode(), mode);
        EXPECT_EQ(CurrentPreset(), preset);
        EXPECT_EQ(Manager().CameraTarget.get(), body);
        // Taken after two seconds in the new mode, so the camera's travel from the previous mode's
        // position is not counted as a reaction to the target's move.
        const Vector3 before = Camera().position();
        if (keeps == Keeps::CentresOnStart) {
            const Vector3 forward = Camera().forward();
            // Follows the view ray down to the plane y = 0. From a height of 10 with forward.y =
            // -0.5 the factor is -10 / -0.5 = 20, and 10 + 20 * -0.5 = 0. The view must slope
            // downwards, or the division gives no point ahead of the camera.
            const Vector3 ground = before + forward * (-before.y / forward.y);
            EXPECT_LT(Vector3::Distance(ground, body->position()), 0.5f);
        }
        x += 5.0f;
        body->SetPosition(Vector3(x, 0.0f, 0.0f));
        RunFor(3.0f);
        const Vector3 moved = Camera().position() - before;
        // Only x and z are compared for the followers, leaving the camera's height free. The RTS
        // view goes to the other branch with the orbit and look-at views: it centres once, and
        // then must not move with the target.
        if (keeps == Keeps::Follows) {
            EXPECT_NEAR(moved.x, 5.0f, 0.1f);
            EXPECT_NEAR(moved.z, 0.0f, 0.1f);
        } else {
            EXPECT_LT(moved.magnitude(), 0.01f) << "it stays where it stands";
            EXPECT_GT(Facing(body->position()), 0.9f);
        }
    }
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, OnADeviceEachSetUpLoadsTheTouchLayoutOfItsPreset) {
    Load(content::scenes::CameraDemo);
    auto* menu = engine::FindObjectOfType<DemoMain>();
    const auto keys = [] {
        std::vector<std::string> names;
        // Collects the first input key of each touch control. The lists are compared as whole
        // vectors, so a control that is missing, added or out of order fails the case.
        for (const auto* control : Game::Character::Input::MobileControls::Instance()->Controls()) {
            names.push_back(control->InputKey0);
        }
        return names;
    };
    const struct {
        void (DemoMain::*setup)();
        std::vector<std::string> keys;
    } cases[] = {
        {&DemoMain::SetupRTS, {"Waypoint", "Pan", "Zoom", "Rotate"}},
        {&DemoMain::SetupOrbit, {"Reset", "Pan", "Zoom", "Rotate"}},
        {&DemoMain::SetupRPG, {"Horizontal", "Jump", "Zoom", "Rotate"}},
        {&DemoMain::SetupLookAt, {"Horizontal", "Jump", "Zoom", "Rotate"}},
    };
    for (const auto& [setup, expected] : cases) {
        (menu->*setup)();
        // Gives the layout a frame to change after the set-up before its controls are read.
        Step();
        EXPECT_EQ(keys(), expected);
    }
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, TheDemoPlayerStaysPutUntilTheInputSlotsArePolled) {
    // Load() is not used here because it steps once, and the camera manager would then run a frame
    // before it could be disabled.
    world().LoadSceneNow(content::scenes::CameraDummyDemo);
    Manager().SetEnabled(false); // nothing polls the slots
    Step();
    engine::FindObjectOfType<DummyDemo>()->Setup(ModeType::RPG);
    engine::Transform* body = Manager().CameraTarget.get();
    const Vector3 goal(3.0f, 0.0f, 0.0f);
    // The goal is set directly rather than by a click, so the body already has somewhere to go and
    // only the unpolled slots can hold it back.
    body->GetComponent<DummyPlayer>()->targetPos = goal;
    RunFor(1.0f);
    // Compared exactly: even a slight drift in that second means the body moved without input.
    EXPECT_EQ(body->position(), Vector3::zero);
    Manager().SetEnabled(true);
    RunFor(5.0f);
    // The body stops within 1 m of its goal, not on it; the extra 0.01 is tolerance. Starting 3 m
    // away, it must cover about 2 m to pass.
    EXPECT_LT(Vector3::Distance(body->position(), goal), 1.01f);
}

// The demo humanoid's brain takes the click and walks the body by its animation.
TEST_F(CameraKitDemosTest, InTheRPGModeTheDemoPlayerWalksToTheClickedPoint) {
    Load(content::scenes::CameraDemo);
    InputManager::Instance()->MobileInput = false; // the mouse, as on a desktop
    engine::FindObjectOfType<DemoMain>()->SetupRPG();
    // The camera has to settle in the RPG view first, since the goal is projected through it just
    // below and a later camera move would put the click on other ground.
    RunFor(1.0f);
    const Vector3 goal(3.0f, 0.0f, 2.0f);
    const Vector3 screen = Manager().VelixCamera->WorldToScreenPoint(goal);
    // The projected point is already in screen pixels with y up, so it goes to the mouse as it is,
    // without the flip that Click() makes.
    engine::InputFeed::MouseMove(Vector2(screen.x, screen.y));
    // Held over a few frames: the body reads the slot in the physics step, which not every
    // frame has.
    engine::InputFeed::MouseDown(1); // "Waypoint"
    Step(3);
    engine::InputFeed::MouseUp(1);
    RunFor(5.0f);
    const Vector3 body = Manager().CameraTarget->position();
    EXPECT_LT(Vector3::Distance(body, goal), 1.01f) << "it stops within 1 m";
    EXPECT_GT(Facing(body), 0.9f) << "the camera came along";
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, TheMenuButtonsSwitchTheModeAndPlayEffects) {
    Load(content::scenes::CameraDemo);
    auto* menu = engine::FindObjectOfType<DemoMain>();
    ASSERT_NE(menu, nullptr);
    // The middle of the menu's own toggle, which opens the list of modes below it.
    Click(menu->gameModesGUIPos + Vector2(50.0f, 15.0f));
    ASSERT_TRUE(menu->showGameModes);
    Click(MenuButton(menu->gameModesGUIPos, 2)); // "RPG"
    EXPECT_EQ(Mode(), ModeType::RPG);
    // The list is still open after the last choice, so this click needs no second press on the
    // toggle.
    Click(MenuButton(menu->gameModesGUIPos, 0)); // "ThirdPerson"
    EXPECT_EQ(Mode(), ModeType::ThirdPerson);

    Click(menu->effectsGUIPos + Vector2(50.0f, 15.0f));
    ASSERT_TRUE(menu->displayEffects);
    // Fetched before the click so that its state can be read afterwards. The test relies on Create
    // handing out the same Fall that the menu button then plays.
    auto* fall = Game::Character::Effects::EffectManager::Instance()
                     ->Create<Game::Character::Effects::Fall>();
    Click(MenuButton(menu->effectsGUIPos, 5)); // "Fall"
    EXPECT_TRUE(fall->Playing);
    EXPECT_FLOAT_EQ(fall->ImpactVelocity, 2.0f);
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, DummyDemoReachesTheDebugAndDeadModesAndStopsEffects) {
    Load(content::scenes::CameraDummyDemo);
    // The menu's position is given here as a literal, so it has to match where the demo draws it.
    // Button 7, for example, is then clicked at (380, 265), since 10 + 30 * 8 + 15 = 265.
    const Vector2 menu(330.0f, 10.0f);
    Click(menu + Vector2(50.0f, 15.0f));
    auto* fall = Game::Character::Effects::EffectManager::Instance()
                     ->Create<Game::Character::Effects::Fall>();
    // Started by hand so that the switch to the Debug mode has a playing effect to stop; otherwise
    // the check on Playing below would pass without proving anything.
    fall->Play();
    Click(MenuButton(menu, 7)); // "Debug"
    EXPECT_EQ(Mode(), ModeType::Debug);
    EXPECT_FALSE(fall->Playing);
    Click(MenuButton(menu, 5)); // "Dead"
    EXPECT_EQ(Mode(), ModeType::Dead);
    Click(MenuButton(menu, 6)); // "FPS"
    EXPECT_EQ(Mode(), ModeType::FPS);
    EXPECT_EQ(CurrentPreset(), Preset::FPS);
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, TheHelpBoxFollowsTheModeAndHTogglesIt) {
    Load(content::scenes::CameraDummyDemo);
    Step();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().front(), HelpScreen::HelpText(ModeType::ThirdPerson));
    engine::FindObjectOfType<DummyDemo>()->Setup(ModeType::Orbit);
    Step();
    EXPECT_EQ(BoxTexts().front(), HelpScreen::HelpText(ModeType::Orbit));

    engine::InputFeed::KeyPress(engine::KeyCode::H);
    Step();
    // With the help hidden no box at all may be drawn, so this scene must not show any other box.
    // The second press has to bring back exactly one.
    EXPECT_TRUE(BoxTexts().empty());
    engine::InputFeed::KeyPress(engine::KeyCode::H);
    Step();
    EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(CameraKitDemosTest, TheLiveConfigurationToggleSwitchesTheModesPanel) {
    Load(content::scenes::CameraDummyDemo);
    auto* help = engine::FindObjectOfType<HelpScreen>();
    Click(help->showLiveGUIPos + Vector2(75.0f, 15.0f));
    EXPECT_TRUE(help->showLiveGUI);
    EXPECT_TRUE(Manager().GetCurrentCameraMode()->EnableLiveGUI);
    // EnableLiveGUI belongs to each mode, so switching to another mode shows whether the toggle is
    // carried over or applied only to the mode that was current when it was clicked.
    engine::FindObjectOfType<DummyDemo>()->Setup(ModeType::RPG);
    Step();
    EXPECT_TRUE(Manager().GetCurrentCameraMode()->EnableLiveGUI) << "the next mode too";
}

TEST_F(CameraKitDemosTest, TheSwitcherHandsTheCameraToTheChosenPlayer) {
    Load(content::scenes::CameraMultiplayerDemo);
    auto* demo = engine::FindObjectOfType<MultiplayerDemo>();
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->players.size(),
              static_cast<std::size_t>(content::scenes::MultiplayerDemoPlayers));
    EXPECT_EQ(demo->currentPlayer, demo->players[0]);
    EXPECT_EQ(Manager().CameraTarget.get(), demo->players[0]->transform());

    Click(demo->effectsGUIPos + Vector2(50.0f, 15.0f)); // "Switch players"
    ASSERT_TRUE(demo->switchPlayers);
    // Row 3 below the toggle, the same spot as MenuButton(demo->effectsGUIPos, 2). Row 1 is
    // "Select None", which is clicked further down.
    Click({demo->effectsGUIPos.x + 50.0f, demo->effectsGUIPos.y + 30.0f * 3 + 15.0f});
    EXPECT_EQ(demo->currentPlayer, demo->players[1]) << "\"Select Player 2\"";
    // The hand-over must work on both sides: the old player becomes remote and the chosen one
    // stops being remote.
    EXPECT_TRUE(demo->players[0]->Remote());
    EXPECT_FALSE(demo->players[1]->Remote());
    // Gives the camera time to travel to the new player before its target and direction are
    // checked.
    RunFor(2.0f);
    EXPECT_EQ(Manager().CameraTarget.get(), demo->players[1]->transform());
    EXPECT_GT(Facing(demo->players[1]->transform()->position()), 0.9f);

    Click({demo->effectsGUIPos.x + 50.0f, demo->effectsGUIPos.y + 30.0f + 15.0f});
    EXPECT_TRUE(demo->players[1]->Remote()) << "\"Select None\"";
    // "Select None" makes the player remote but does not clear currentPlayer, which still names
    // the last one chosen.
    EXPECT_EQ(demo->currentPlayer, demo->players[1]);
    ExpectNoErrors();
}

TEST_F(CameraKitDemosTest, TheDeathBoxShowsWhileTheCamerasPlayerIsDead) {
    Load(content::scenes::CameraMultiplayerDemo);
    auto* demo = engine::FindObjectOfType<MultiplayerDemo>();
    Step();
    // Counts only the boxes with the death text, so other boxes on the screen, such as the help,
    // do not disturb the result.
    const auto deathBoxes = [&] {
        int count = 0;
        for (const std::string& text : BoxTexts()) {
            count += text == HelpScreen::DeathText ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(deathBoxes(), 0);
    // The first player is the camera's target when the scene starts, so marking that one dead is
    // what must bring up the box.
    demo->players[0]->Dead = true;
    Step();
    EXPECT_EQ(deathBoxes(), 1);
}

TEST_F(CameraKitDemosTest, DespawnThenSpawnRecreatesTheBodyWhereItLastStood) {
    Load(content::scenes::CameraSpawnDespawnDemo);
    auto* example = engine::FindObjectOfType<Game::Character::Examples::SpawnDespawn>();
    ASSERT_NE(example, nullptr);
    // Moves the body to a place of the test's choosing, so that a respawn at some fixed start
    // point would not pass the position check at the end.
    example->CharacterControllerCurrent->transform()->SetPosition(Vector3(4.0f, 0.0f, 2.0f));
    Step();
    example->Despawn();
    Step();
    // There is no camera mode while the body is gone, which is why the mode is read through the
    // pointer here and not through Mode().
    EXPECT_EQ(Manager().GetCurrentCameraMode(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<DummyPlayer>().empty());
    RunFor(1.0f);

    example->Spawn();
    RunFor(2.0f);
    // Exactly one body: none would make front() invalid, and two would mean the old one survived
    // or the spawn ran twice.
    ASSERT_EQ(engine::FindObjectsOfType<DummyPlayer>().size(), 1u);
    engine::Transform* body = engine::FindObjectsOfType<DummyPlayer>().front()->transform();
    EXPECT_EQ(body->position(), Vector3(4.0f, 0.0f, 2.0f));
    // The camera must have taken up the new body, since its former target was removed with the old
    // one.
    EXPECT_EQ(Manager().CameraTarget.get(), body);
    ASSERT_NE(Manager().GetCurrentCameraMode(), nullptr);
    EXPECT_EQ(Mode(), ModeType::ThirdPerson);
    EXPECT_GT(Facing(body->position()), 0.9f);
    ExpectNoErrors();
}

// The custom preset holds only what the example fed it this frame: the scroll wheel as zoom,
// the held button's pointer as the pan position.
TEST_F(CameraKitDemosTest, TheCustomInputExampleFeedsTheOrbitViewer) {
    Load(content::scenes::CameraCustomInputDemo);
    ASSERT_EQ(CurrentPreset(), Preset::Custom);
    InputManager* input = InputManager::Instance();
    const Vector3 target = Manager().CameraTarget->position();
    RunFor(1.0f);
    // Measured after a second of settling, so that the shorter distance expected later comes from
    // the scroll and not from the camera's opening movement.
    const float distance = Vector3::Distance(Camera().position(), target);
    EXPECT_FALSE(input->GetInput(InputType::Pan).Valid);

    engine::InputFeed::Scroll(Vector2(0.0f, 1.0f));
    Step();
    // Checked straight after the single step, because the zoom value lasts only for the frame in
    // which the wheel was fed.
    EXPECT_TRUE(input->GetInput(InputType::Zoom).Valid);
    RunFor(1.0f);
    EXPECT_LT(Vector3::Distance(Camera().position(), target), distance) << "zoomed in";

    engine::InputFeed::MouseMove(Vector2(200.0f, 300.0f));
    engine::InputFeed::MouseDown(0);
    Step();
    // The fallback of zero differs from the pointer's position, so an invalid slot cannot pass for
    // the expected value.
    EXPECT_EQ(input->GetInput(InputType::Pan, Vector2::zero), Vector2(200.0f, 300.0f));
    engine::InputFeed::MouseUp(0);
    Step(2);
    EXPECT_FALSE(input->GetInput(InputType::Pan).Valid) << "cleared once the button is up";
    ExpectNoErrors();
}

} // namespace
