#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/BaseProfile.h"
#include "game/core/MApplication.h"
#include "game/core/SoundManager.h"
#include "game/flow/AsyncSceneLoader.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PrivacyPolicyManager.h"
#include "game/flow/PrivacyViewController.h"
#include "game/flow/YinSi.h"
#include "game/services/AdManager1.h"
#include "game/services/AndroidTool.h"
#include "game/services/CheckTouch.h"
#include "game/ui/BackButton.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Scene;
using namespace std::chrono_literals;

// Builds the flow's scenes in build order and records every scene change; blocking loads
// are recorded instead of stopping the thread.
class SceneFlowTest : public testing_support::SceneFixture {
protected:
    // The settings go straight to the base fixture, so a derived fixture can change the frame time
    // or load length before the world exists.
    explicit SceneFlowTest(engine::WorldSettings settings = {}) : SceneFixture(settings) {
        engine::PlayerPrefs::Reset();
        LoadSceneController::SetBlocker(
            [this](std::chrono::milliseconds d) { blocks.push_back(d); });
        // Registered first, so LoadScene(0) reaches it. YinSi is given no reference to the dialog,
        // and is added only when both children are in place.
        world().RegisterScene("Consent", [this](Scene& scene) {
            GameObject* root = GameObject::Create("Consent", scene);
            GameObject::Create("Logo", scene)->transform()->SetParent(root->transform());
            dialog = GameObject::Create("Dialog", scene);
            dialog->transform()->SetParent(root->transform());
            yinSi = root->AddComponent<YinSi>();
        });
        // Second in build order, which makes it the scene that follows consent.
        world().RegisterScene("PrivacyPolicy", [](Scene&) {});
        // The state is taken while the scene is being built, so it shows what the new scene's own
        // objects would find, not a value set afterwards.
        world().RegisterScene(
            "Menu", [this](Scene&) { menuStateOnBuild.push_back(MApplication::MenuState()); });
        world().RegisterScene(
            "Game", [this](Scene&) { menuStateOnBuild.push_back(MApplication::MenuState()); });
        world().sceneLoaded.Add(
            [this](Scene* scene, engine::LoadSceneMode) { loaded.push_back(scene->name()); });
    }
    ~SceneFlowTest() override {
        engine::PlayerPrefs::Reset();
        // Only UsePrefsFile sets the folder, so other tests delete nothing. The error code keeps a
        // failed clean-up from throwing out of the destructor.
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    // An empty string stands for no active scene, so a comparison fails plainly instead of
    // following a null pointer.
    [[nodiscard]] std::string Active() {
        return world().activeScene() ? world().activeScene()->name() : "";
    }

    // Switches the preferences to a file in a fresh folder and returns its path, so a test can
    // open a second store on it and see what really reached the disk. Call it before the action
    // whose saving is checked.
    std::filesystem::path UsePrefsFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "flow-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the string itself, so the folder name may
        // be copied only after this call.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::PlayerPrefs::Use(engine::PreferenceStore::Open(folder / "prefs.txt"));
        return folder / "prefs.txt";
    }

    // Leaves Loader and MenuState at their defaults; a test that needs them sets them before it
    // calls Load.
    LoadSceneController* Controller(Constants::Scenes target, float delay) {
        engine::World::ConstructionScope scope(world());
        auto* controller = Create("Loader")->AddComponent<LoadSceneController>();
        controller->SceneToLoad = target;
        controller->Delay = delay;
        return controller;
    }

    // Filled by the Consent builder, so both are empty until that scene has loaded.
    engine::Ptr<GameObject> dialog;
    engine::Ptr<YinSi> yinSi;
    std::vector<std::string> loaded;
    std::vector<std::chrono::milliseconds> blocks;
    // One entry for each build of Menu or Game, including the scene a test starts from; tests
    // clear it before the load they examine.
    std::vector<Constants::MenuState> menuStateOnBuild;
    std::filesystem::path folder;
};

TEST_F(SceneFlowTest, WithConsentStoredTheNextSceneLoadsTwoSecondsLaterWithoutInput) {
    engine::PlayerPrefs::SetInt("YinSi", 1);
    world().LoadScene(0);
    Step();
    ASSERT_EQ(loaded, (std::vector<std::string>{"Consent"}));
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(AdManager1::instance().regionChecksStarted, 2); // at creation and at start

    // The two checks lie just under and just over two seconds after the start, which pins the
    // delay down without depending on the exact frame.
    RunFor(1.9f);
    EXPECT_EQ(Active(), "Consent");
    RunFor(0.2f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Consent", "PrivacyPolicy"}));
}

TEST_F(SceneFlowTest, AFirstRunWaitsForConsentAndStartsNothingBeforeIt) {
    const std::filesystem::path file = UsePrefsFile();
    world().LoadScene(0);
    // Five times the delay of the stored-consent case, so a timer that ignored the missing consent
    // would have fired by now.
    RunFor(10.0f);
    EXPECT_EQ(Active(), "Consent");
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(AdManager1::instance().regionChecksStarted, 0);

    // Refusing leaves the dialog open and starts no countdown: three more seconds change nothing.
    yinSi->Refuse();
    RunFor(3.0f);
    EXPECT_EQ(Active(), "Consent");
    EXPECT_TRUE(dialog->activeSelf());

    yinSi->Accept();
    EXPECT_FALSE(dialog->activeSelf());
    // One and not two, because no frame has run since Accept: the check made at creation has
    // happened, the one at start has not.
    EXPECT_EQ(AdManager1::instance().regionChecksStarted, 1);
    // On disk at once: a crash now does not ask again.
    EXPECT_EQ(engine::PreferenceStore::Open(file)->GetInt("YinSi"), 1);
    RunFor(2.1f);
    EXPECT_EQ(Active(), "PrivacyPolicy");
    // The region-check object persists across the load.
    EXPECT_NE(world().FindObjectOfType<AdManager1>(), nullptr);
}

// One transition: where it begins, where it leads, whether ads are allowed, and whether the tap
// screen is expected.
struct LoadCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* from;
    Constants::Scenes target;
    bool adsAllowed;
    // The expected outcome, not an input; it also selects which timeline the test follows.
    bool tapScreen;
};

class LoadSceneControllerTest : public SceneFlowTest,
                                public testing::WithParamInterface<LoadCase> {};

// With the tap screen, the advert comes one second after Load, and the load's own one-second delay
// counts only from Close. Without it, that delay counts from Load itself. The steps after the
// branch are therefore the same for both.
TEST_P(LoadSceneControllerTest, TheTapScreenGatesOnlyMenuToGameWithAds) {
    const LoadCase& c = GetParam();
    world().LoadSceneNow(c.from);
    // The flag is the reverse of the case's field: setting it switches the adverts off.
    AndroidTool::single().ShieldAddress = !c.adsAllowed;
    LoadSceneController* controller = Controller(c.target, 1.0f);
    const std::string target(engine::EnumName(c.target));
    // Drops the starting scene, so the list can be compared with the target alone.
    loaded.clear();

    controller->Load();
    if (c.tapScreen) {
        // An assertion, since the next lines go through the pointer.
        ASSERT_NE(CheckTouch::Instance(), nullptr);
        EXPECT_TRUE(CheckTouch::Instance()->Shown());
        RunFor(0.9f);
        EXPECT_FALSE(log().Contains("插屏广告"));
        RunFor(0.2f);
        EXPECT_TRUE(log().Contains("插屏广告"));
        // Far longer than the delay, to show that the load waits for the tap and not for time.
        RunFor(5.0f);
        EXPECT_TRUE(loaded.empty());
        CheckTouch::Instance()->Close();
        EXPECT_FALSE(CheckTouch::Instance()->Shown());
    } else {
        EXPECT_EQ(CheckTouch::Instance(), nullptr);
    }
    RunFor(0.9f);
    EXPECT_TRUE(loaded.empty());
    RunFor(0.2f);
    EXPECT_EQ(loaded, (std::vector<std::string>{target}));
    // Exactly one wait of half a second, whichever route led to the load.
    EXPECT_EQ(blocks, (std::vector<std::chrono::milliseconds>{500ms}));
    // Two more seconds give a late advert the chance to show up in the cases that must not have
    // one.
    RunFor(2.0f);
    EXPECT_EQ(log().Contains("插屏广告"), c.tapScreen);
}

// The first case differs from the second only in the adverts, from the third only in the target
// and from the fourth only in the starting scene, so each condition is shown to be necessary.
INSTANTIATE_TEST_SUITE_P(
    Transitions, LoadSceneControllerTest,
    testing::Values(LoadCase{"MenuToGameWithAds", "Menu", Constants::Scenes::Game, true, true},
                    LoadCase{"MenuToGameAdsOff", "Menu", Constants::Scenes::Game, false, false},
                    LoadCase{"MenuToMenu", "Menu", Constants::Scenes::Menu, true, false},
                    LoadCase{"GameToGame", "Game", Constants::Scenes::Game, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFlowTest, TheBlockingPathHandsOverTheMenuStateBeforeTheLoad) {
    world().LoadSceneNow("Game");
    // Building Game has already added an entry, which would spoil the comparison of the whole
    // list.
    menuStateOnBuild.clear();
    LoadSceneController* controller = Controller(Constants::Scenes::Menu, 0.0f);
    controller->MenuState = Constants::MenuState::Levels;
    // No Loader is set, which selects the blocking route; with a delay of 0 a single frame
    // completes it.
    controller->Load();
    Step();
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(blocks, (std::vector<std::chrono::milliseconds>{500ms}));
    EXPECT_EQ(menuStateOnBuild, (std::vector<Constants::MenuState>{Constants::MenuState::Levels}));
}

TEST_F(SceneFlowTest, MApplicationStartsAtLevelOneWithTheScreenKeptOn) {
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    // The level belongs to the application and not to a scene, so it must still be 3 after the
    // load.
    MApplication::SetCurrentLevel(3);
    world().LoadSceneNow("Menu");
    EXPECT_EQ(MApplication::CurrentLevel(), 3);
}

class AsyncSceneLoaderTest : public SceneFlowTest {
protected:
    // Fine frames and a slow load, so the spinner and the bar can be watched.
    static engine::WorldSettings SlowLoad() {
        engine::WorldSettings settings;
        settings.frameTime = 0.01f;
        settings.asyncLoadFrames = 50;
        return settings;
    }
    // The odd width of 1001 makes rounding visible: the exact middle is 500.5, yet the spinner is
    // expected at x = 450, not 450.5.
    AsyncSceneLoaderTest() : SceneFlowTest(SlowLoad()) { engine::Screen::SetResolution(1001, 600); }

    // The last repaint: the bar's back and fill across the lower screen, the spinner turned
    // about its centre.
    void ExpectDrawn(const AsyncSceneLoader& loader) {
        std::vector<engine::GuiDrawCall> textures;
        for (const engine::GuiDrawCall& call : engine::GuiSystem::Of(world()).lastRepaint()) {
            if (call.kind == engine::GuiDrawKind::Texture) {
                textures.push_back(call);
            }
        }
        ASSERT_EQ(textures.size(), 3u);
        EXPECT_EQ(textures[0].texture, loader.back);
        // From the 1001 by 600 screen: a tenth of the width is 100.1, eight tenths are 800.8, and
        // eight tenths of the height are 480.
        EXPECT_EQ(textures[0].rect, engine::Rect(100.1f, 480.0f, 800.8f, 30.0f));
        EXPECT_EQ(textures[1].texture, loader.bar);
        // The fill shares the back's full width: at a progress of 0.5 it is 400.4 wide.
        EXPECT_FLOAT_EQ(textures[1].rect.width, loader.progress * 800.8f);
        EXPECT_EQ(textures[2].texture, loader.spinner);
        EXPECT_EQ(textures[2].rect, engine::Rect(450.0f, 600.0f / 1.8f, 100.0f, 100.0f));
        // Compares only the size of the turn, not its direction.
        EXPECT_NEAR(std::abs(textures[2].RotationDegrees()), std::abs(loader.angle), 1e-3f);
        // A rotation leaves its own pivot in place, so the centre must map to itself; turning
        // about a screen corner would move it.
        const engine::Vector2 centre = textures[2].rect.center();
        const engine::Vector2 turned = textures[2].Transform(centre);
        EXPECT_NEAR(turned.x, centre.x, 1e-3f);
        EXPECT_NEAR(turned.y, centre.y, 1e-3f);
    }
};

TEST_F(AsyncSceneLoaderTest, TheProgressScreenFollowsTheLoadAndKeepsTheMenuState) {
    world().LoadSceneNow("Menu");
    menuStateOnBuild.clear();
    auto atlas = std::make_shared<engine::Texture2D>(64, 64);
    // The bar's cut starts at (8, 16), so this pixel must turn up at (10 - 8, 20 - 16) = (2, 4) in
    // the cut-out texture. The cut's size of 20.7 by 10.2 is reduced to 20 by 10.
    atlas->SetPixel(10, 20, engine::Color::red);
    // A handle that empties on destruction, because the loader sits in the menu scene and the loop
    // below runs until that scene is replaced.
    engine::Ptr<AsyncSceneLoader> loader;
    {
        engine::World::ConstructionScope scope(world());
        loader = Create("Progress")->AddComponent<AsyncSceneLoader>();
        loader->Bar = engine::Sprite::Create(atlas, engine::Rect(8.0f, 16.0f, 20.7f, 10.2f));
        loader->Back = engine::Sprite::Create(atlas, engine::Rect(0.0f, 0.0f, 8.0f, 8.0f));
        loader->Spinner = engine::Sprite::Create(atlas, engine::Rect(32.0f, 32.0f, 16.0f, 16.0f));
    }
    LoadSceneController* controller = Controller(Constants::Scenes::Game, 0.0f);
    controller->MenuState = Constants::MenuState::Levels;
    // Having a Loader selects the progress screen instead of the blocking route, which is why no
    // wait is recorded at the end.
    controller->Loader = loader.get();

    controller->Load();
    Step();
    ASSERT_TRUE(loader->loading);
    ASSERT_NE(loader->bar, nullptr);
    EXPECT_EQ(loader->bar->width(), 20);
    EXPECT_EQ(loader->bar->height(), 10);
    EXPECT_EQ(loader->bar->GetPixel(2, 4), engine::Color::red);
    EXPECT_EQ(loader->spinner->width(), 16);

    // Nothing has moved yet at this point; the next 0.39 seconds bring both the first turn of 20
    // degrees and some progress.
    RunFor(0.45f);
    EXPECT_EQ(loader->angle, 0.0f);
    EXPECT_EQ(loader->progress, 0.0f);
    RunFor(0.39f);
    EXPECT_EQ(loader->angle, -20.0f);
    float last = loader->progress;
    EXPECT_GT(last, 0.0f);
    ExpectDrawn(*loader);
    // Checks come before each Step, as the step that brings in the new scene may take the loader
    // away. Progress may stand still but not fall, and stays at or below 0.9 while the menu is
    // active.
    while (loader && Active() == "Menu") {
        EXPECT_TRUE(loader->loading);
        EXPECT_GE(loader->progress, last);
        EXPECT_LE(loader->progress, 0.9f);
        last = loader->progress;
        Step();
    }
    EXPECT_EQ(Active(), "Game");
    EXPECT_TRUE(blocks.empty());
    // The controller held Levels, but this route does not pass it on: the game is built with None,
    // unlike on the blocking route.
    EXPECT_EQ(menuStateOnBuild, (std::vector<Constants::MenuState>{Constants::MenuState::None}));
}

} // namespace

namespace {

using Tarvik::Top::Common::PrivacyPolicy::PrivacyPolicyManager;

// Resets the Android bridge on both sides of a test and undoes a faked API level or a move to the
// background, which would otherwise carry over.
class PrivacyPolicyManagerTest : public SceneFlowTest {
protected:
    PrivacyPolicyManagerTest() { engine::AndroidBridge::Reset(); }
    ~PrivacyPolicyManagerTest() override {
        engine::SystemInfo::ResetDevice();
        engine::Platform::ReturnToForeground();
        engine::AndroidBridge::Reset();
    }
    // No frame has run when it returns, so button handlers can be called before the screen moves
    // on by itself. The recorded list is cleared so that only later loads count.
    PrivacyPolicyManager* Screen() {
        world().LoadSceneNow("PrivacyPolicy");
        loaded.clear();
        return Create("PrivacyPolicy")->AddComponent<PrivacyPolicyManager>();
    }
    // Changes a copy of the current device, so its other properties keep their values.
    static void ApiLevel(int level) {
        engine::DeviceInfo device = engine::SystemInfo::device();
        device.apiLevel = level;
        engine::SystemInfo::SetDevice(device);
    }
};

TEST_F(PrivacyPolicyManagerTest, TheScreenGoesStraightOnToTheMenu) {
    Screen();
    Step();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"}));
    // Moving on is not the same as accepting: without a click no flag is written.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PrivacyPolicyAcceptedKey"));
}

TEST_F(PrivacyPolicyManagerTest, AcceptingStoresTheFlagOnDisk) {
    const std::filesystem::path file = UsePrefsFile();
    Screen()->AcceptButtonClicked();
    // A second store reads the file afresh, so a value held only in memory would not pass.
    EXPECT_EQ(engine::PreferenceStore::Open(file)->GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_TRUE(PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool("PrivacyPolicyAcceptedKey"));
    PrivacyPolicyManager::PrivacyPolicyPrefs::SetBool("PrivacyPolicyAcceptedKey", false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrivacyPolicyAcceptedKey", -1), 0);
    EXPECT_FALSE(PrivacyPolicyManager::PrivacyPolicyPrefs::GetBool("missing"));
}

TEST_F(PrivacyPolicyManagerTest, ThePolicyOpensInTheBrowser) {
    PrivacyPolicyManager* screen = Screen();
    screen->policyLink = "https://example.com/privacy";
    screen->ShowPrivatePolicyClicked();
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
}

// Levels 26 and 25 sit on either side of the switch between the two ways of closing.
TEST_F(PrivacyPolicyManagerTest, ClosingGoesToTheBackgroundOnNewAndroidAndQuitsOnOld) {
    ApiLevel(26);
    Screen()->CloseButtonClicked();
    EXPECT_TRUE(engine::Platform::isInBackground());
    EXPECT_FALSE(world().quitRequested());
    // Undoes the first half, so the later check for the background reflects the second click
    // alone.
    engine::Platform::ReturnToForeground();

    ApiLevel(25);
    Screen()->CloseButtonClicked();
    EXPECT_FALSE(engine::Platform::isInBackground());
    EXPECT_TRUE(world().quitRequested());
}

} // namespace

namespace {

// Works with a panel whose visibility is its canvas group, separate from whether its object is
// active; the tests check both.
class PrivacyViewControllerTest : public SceneFlowTest {
protected:
    // The panel may read the stored flags once it runs, so a test that needs them stores them
    // before calling this.
    PrivacyViewController* Panel() {
        world().LoadSceneNow("Menu");
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("PrivacyPanel");
        group = object->AddComponent<engine::CanvasGroup>();
        auto* panel = object->AddComponent<PrivacyViewController>();
        panel->m_CanvasGroup = group;
        panel->m_AcceptSound = engine::AudioClip::FromLength("accept", 1.5f);
        panel->m_Link = "https://example.com/privacy";
        return panel;
    }
    // All three must agree: a transparent panel that still caught touches would not count as
    // hidden. Valid only after Panel has set the group.
    [[nodiscard]] bool Shown() const {
        return group->alpha() == 1.0f && group->interactable() && group->blocksRaycasts();
    }

    engine::CanvasGroup* group = nullptr;
};

TEST_F(PrivacyViewControllerTest, BeforeTheDeviceTestThePanelStaysAwayAndTheFlagsAreCreated) {
    PrivacyViewController* panel = Panel();
    EXPECT_FALSE(Shown());
    Step();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(SoundManager::MusicMuted());
    EXPECT_TRUE(BackButton::BackButtonsActive());
    EXPECT_TRUE(BaseProfile::HasKey("PerformanceDetected"));
    // The default is true, so a false result proves that the key was created and holds false.
    EXPECT_FALSE(BaseProfile::ResolveValue<bool>("PPConfirmed", true));
}

TEST_F(PrivacyViewControllerTest, ConfirmingHidesAtOnceAndLeavesAfterTheAcceptSound) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    PrivacyViewController* panel = Panel();
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(SoundManager::MusicMuted());
    EXPECT_FALSE(BackButton::BackButtonsActive());

    panel->Confirm();
    // Only the group is hidden here; the object has to stay active to wait for the sound, and the
    // mute lasts as long.
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));
    ASSERT_NE(world().FindObjectOfType<engine::AudioSource>(), nullptr);
    // Real time: the sound finishes even while the game is paused.
    engine::Time::SetTimeScale(0.0f);
    // Together the two waits bracket the clip's 1.5 seconds: still active after 1.4, gone after
    // 1.6.
    RunFor(1.4f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(SoundManager::MusicMuted());
    RunFor(0.2f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(SoundManager::MusicMuted());
    EXPECT_TRUE(BackButton::BackButtonsActive());
}

TEST_F(PrivacyViewControllerTest, OnceConfirmedItNeverShowsAgain) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    // With the device test also marked as done, this flag alone is what keeps the panel away.
    BaseProfile::StoreValue(true, "PPConfirmed");
    PrivacyViewController* panel = Panel();
    Step();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(SoundManager::MusicMuted());
}

TEST_F(PrivacyViewControllerTest, DestroyingAShownPanelGivesTheMusicBack) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    PrivacyViewController* panel = Panel();
    Step();
    ASSERT_TRUE(SoundManager::MusicMuted());
    panel->OpenLink();
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
    // Removal without Confirm must also lift the mute; the checks wait one frame for the
    // destruction to take effect.
    engine::Object::Destroy(panel->gameObject());
    Step();
    EXPECT_FALSE(SoundManager::MusicMuted());
}

} // namespace
