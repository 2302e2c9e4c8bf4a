/*
 * Covers the menu's panel switching along with the small components around it: the back buttons, a
 * panel that fades while another is up, and the winner's stars. The main fixture builds a menu
 * whose first panel opens on the first frame, so most tests begin with a Step. Panel changes are
 * then observed through the panels themselves, a state store keyed by panel name, a static
 * callback that reports openings, the click sound, and the calls recorded by the desktop Android
 * bridge. Several of these are static, so fixtures and tests put them back when done.
 */
#include "game/ui/MenuPanelManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/DesktopAndroidBackend.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/MApplication.h"
#include "game/services/AndroidTool.h"
#include "game/ui/BackButton.h"
#include "game/ui/MenuPreSetter.h"
#include "game/ui/UIPanelHide.h"
#include "game/ui/UIPanelStateStore.h"
#include "game/ui/WinnerStarsController.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AndroidBridge;
using engine::Animator;
using engine::GameObject;

const char* const PanelController = R"({"name": "Panel",
  "parameters": [{"name": "Open", "type": "Bool", "default": false}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle",
    "states": [{"name": "Idle"}]}}]})";

// Names of the bridge calls in the order they were made, so tests can compare order as well as
// number.
std::vector<std::string> ActivityCalls() {
    std::vector<std::string> methods;
    for (const auto& call : AndroidBridge::desktop()->calls()) {
        methods.push_back(call.method);
    }
    return methods;
}

// A menu node with a click sound and three panels; "Main" opens first.
class MenuPanelManagerTest : public testing_support::SceneFixture {
protected:
    MenuPanelManagerTest()
        : controller(engine::AnimatorControllerLoader::FromJson(PanelController)) {
        // Drops calls recorded earlier; the tests compare the whole list.
        AndroidBridge::Reset();
        engine::Platform::Attach(world());
        GameObject* menu = Create("Menu");
        click = menu->AddComponent<engine::AudioSource>();
        // 4410 samples at 44100 per second make a clip of 0.1 s. It needs some length for
        // isPlaying to be true right after an opening.
        click->SetClip(engine::AudioClip::Create("Click", 4410, 1, 44100));
        manager = menu->AddComponent<MenuPanelManager>();
        main = Panel("Main", menu);
        levels = Panel("Levels", menu);
        settings = Panel("Settings", menu);
        manager->FirstOpen = main;
        // The callback is static but captures this fixture, so the destructor must clear it. Left
        // in place, the next opening would write into a destroyed object.
        MenuPanelManager::OnMenuPanelOpened = [this](const std::string& name) {
            reported.push_back(name);
        };
    }
    ~MenuPanelManagerTest() override {
        MenuPanelManager::OnMenuPanelOpened = nullptr;
        AndroidBridge::Reset();
    }

    Animator* Panel(const std::string& name, GameObject* parent) {
        GameObject* object = Create(name);
        object->transform()->SetParent(parent->transform());
        auto* animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        // Panels start hidden, so a visible one was shown by the manager or its start.
        object->SetActive(false);
        return animator;
    }

    std::shared_ptr<engine::AnimatorController> controller;
    engine::AudioSource* click = nullptr;
    MenuPanelManager* manager = nullptr;
    Animator* main = nullptr;
    Animator* levels = nullptr;
    Animator* settings = nullptr;
    std::vector<std::string> reported;
};

TEST_F(MenuPanelManagerTest, TheFirstPanelOpensAtStartAndEachOpeningClosesTheCurrentOne) {
    EXPECT_EQ(manager->GetCurrentPanel(), nullptr) << "not at creation";
    // The first panel opens when the manager starts, which takes a frame; FirstOpen can therefore
    // still be set after the component is added.
    Step();
    EXPECT_EQ(manager->GetCurrentPanel(), main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(main->GetBool("Open"));
    EXPECT_EQ(reported, (std::vector<std::string>{"Main"}));
    EXPECT_TRUE(ActivityCalls().empty()) << "ads are off: no banner";

    manager->OpenPanel(levels);
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_FALSE(main->GetBool("Open"));
    EXPECT_TRUE(levels->GetBool("Open"));
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    UIPanelStateStore& store = UIPanelStateStore::Instance();
    EXPECT_EQ(store.GetPanelStatus("Main"), PanelStatus::Close);
    EXPECT_EQ(store.GetPanelStatus("Levels"), PanelStatus::Open);
    // A name the store has not seen is told apart from a panel that was closed.
    EXPECT_EQ(store.GetPanelStatus("Never"), PanelStatus::Undefined);
}

TEST_F(MenuPanelManagerTest, ReopeningTheCurrentPanelClosesReportsAndSoundsNothing) {
    Step();
    // Clears what the opening at start left behind, so the checks below see only the repeated one.
    click->Stop();
    reported.clear();
    manager->OpenPanel(main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(main->GetBool("Open"));
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(click->isPlaying());

    // The counterpart: it shows that the silence above was not due to a missing clip.
    manager->OpenPanel(levels);
    EXPECT_TRUE(click->isPlaying()) << "a real opening clicks";
}

// Closed, the current panel is forgotten, so opening it again shows it.
TEST_F(MenuPanelManagerTest, AClosedCurrentPanelOpensAgain) {
    Step();
    manager->ClosePanel(main);
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_EQ(UIPanelStateStore::Instance().GetPanelStatus("Main"), PanelStatus::Close);
    // Were it still current, the next OpenPanel would count as a repeat and leave the panel
    // hidden.
    EXPECT_EQ(manager->GetCurrentPanel(), nullptr);
    manager->OpenPanel(main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(main->GetBool("Open"));
    EXPECT_EQ(UIPanelStateStore::Instance().GetPanelStatus("Main"), PanelStatus::Open);
}

TEST_F(MenuPanelManagerTest, SwitchingShowsPanelsClosedAndTheCurrentOneGoesBackToTheFirst) {
    Step();
    reported.clear();
    manager->SwitchPanel(settings);
    EXPECT_EQ(manager->GetCurrentPanel(), settings);
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(settings->GetBool("Open")) << "switched panels are shown with Open false";
    EXPECT_FALSE(main->gameObject()->activeSelf());

    // Switching to the panel already shown works as a toggle and leads back to FirstOpen, here
    // Main.
    manager->SwitchPanel(settings);
    EXPECT_EQ(manager->GetCurrentPanel(), main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_FALSE(main->GetBool("Open"));
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_EQ(reported, (std::vector<std::string>{"Settings", "Main"}));
    // Longer than the one-second delay after which a switch asks for an ad when ads are allowed.
    RunFor(1.5f);
    EXPECT_TRUE(ActivityCalls().empty()) << "no interstitial while ads are off";
}

TEST_F(MenuPanelManagerTest, WithAdsAllowedTheStartShowsTheBannerAndASwitchAsksForAnAd) {
    // This is what allows ads. It is set before the first frame because the banner is requested
    // when the menu starts.
    AndroidTool::single().ShieldAddress = false;
    Step();
    EXPECT_EQ(ActivityCalls(), (std::vector<std::string>{"ShowBanner"}));
    manager->SwitchPanel(levels);
    RunFor(0.9f);
    EXPECT_EQ(ActivityCalls().size(), 1u) << "a second later";
    RunFor(0.2f);
    // 0.9 s gave nothing new and 1.1 s gives both calls, so the delay is about a second. The
    // banner is asked for again after the interstitial.
    EXPECT_EQ(ActivityCalls(), (std::vector<std::string>{"ShowBanner", "ChaPing", "ShowBanner"}));
}

TEST_F(MenuPanelManagerTest, TheMenuButtonsGoToTheAdBridge) {
    manager->YinSi();
    manager->More();
    manager->Quit();
    manager->Kefu();
    // Four buttons but three calls: Kefu leaves nothing in the record.
    EXPECT_EQ(ActivityCalls(), (std::vector<std::string>{"Hide", "MoreGame", "QuitGame"}));
}

TEST_F(MenuPanelManagerTest, TheLevelsStateOpensTheLevelsPanelFirstOnce) {
    // As a scene makes it: linked while inactive, created when the menu wakes.
    GameObject* object = Create("PreSetter");
    object->SetActive(false);
    auto* preset = object->AddComponent<MenuPreSetter>();
    preset->MenuPanelManager = manager;
    preset->LevelsPanel = levels;
    // Must come before the object is activated, as the state is read on waking.
    MApplication::SetMenuState(Constants::MenuState::Levels);
    // Stopped on purpose, to show that waking the menu sets time running again.
    engine::Time::SetTimeScale(0.0f);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The request is used up on waking, so a later visit to the menu would start with its usual
    // panel.
    EXPECT_EQ(MApplication::MenuState(), Constants::MenuState::None);
    // The pre-setter woke before the manager's first frame, in time to replace Main, which the
    // fixture had set as FirstOpen.
    Step();
    EXPECT_EQ(manager->GetCurrentPanel(), levels);
    EXPECT_FALSE(main->gameObject()->activeSelf());
}

class BackButtonTest : public testing_support::SceneFixture {
protected:
    BackButtonTest() {
        for (int i = 0; i < 2; ++i) {
            GameObject* object = Create("Close" + std::to_string(i));
            auto* button = object->AddComponent<engine::ui::Button>();
            // The index is captured by value, giving each button its own counter.
            button->onClick.AddListener([this, i] { ++presses[i]; });
            object->AddComponent<BackButton>();
        }
        Step();
    }
    int presses[2] = {0, 0};
};

TEST_F(BackButtonTest, EscapePressesEachBackButtonOnceAndNoneWhileSwitchedOff) {
    engine::InputFeed::KeyPress(engine::KeyCode::Escape);
    // Three frames, not one, so a press that repeated on later frames would be counted too.
    Step(3);
    EXPECT_EQ(presses[0], 1);
    EXPECT_EQ(presses[1], 1);

    BackButton::ChangeBackButtonsStatus(false);
    engine::InputFeed::KeyPress(engine::KeyCode::Escape);
    Step(3);
    EXPECT_EQ(presses[0], 1);
    // Restores the static switch for other tests. It also lets the next check prove two things:
    // Return is ignored while the buttons are on, and the Escape made while they were off is not
    // delivered late.
    BackButton::ChangeBackButtonsStatus(true);
    engine::InputFeed::KeyPress(engine::KeyCode::Return);
    Step(3);
    EXPECT_EQ(presses[0], 1) << "only the back key";
}

class PanelFadeTest : public testing_support::SceneFixture {
protected:
    // At 0.1 s a frame the fade out loses 0.5 of alpha per moving frame.
    PanelFadeTest() : SceneFixture(Frames(0.1f)) {}
};

// Another panel up hides this one (fast), in real time, from the frame after it came up.
TEST_F(PanelFadeTest, APanelFadesOutWhileAnObservedPanelIsUpAndBackAfter) {
    GameObject* panel = Create("Hud");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    GameObject* over = Create("Over");
    over->SetActive(false);
    auto* hider = panel->AddComponent<UIPanelHide>();
    hider->m_ObservObjects = {over};
    EXPECT_EQ(hider->m_AnimationTarget.get(), group) << "its own group";
    engine::Time::SetTimeScale(0.0f);
    Step();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());

    over->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "from the next frame";
    Step();
    // Halfway after one moving frame, and clicks already pass through although the panel is still
    // half visible.
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_FALSE(group->blocksRaycasts());
    Step();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    over->SetActive(false);
    Step(2);
    // Only 0.2 is regained in two frames, where two moving frames took away the full 1.0: coming
    // back is slower than hiding. Clicks are accepted again well before the panel is opaque.
    EXPECT_NEAR(group->alpha(), 0.2f, 1e-5f);
    EXPECT_TRUE(group->blocksRaycasts());
    // This fixture does not restore the time scale itself. Only EXPECT checks come before this
    // line, so a failed one does not skip it.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(PanelFadeTest, StarsAreHiddenAtCreationAndNeverMoreThanThereAreShow) {
    GameObject* panel = Create("WinPanel");
    // Inactive until the stars are linked, so the hiding done on waking finds them; they are
    // created visible.
    panel->SetActive(false);
    auto* stars = panel->AddComponent<WinnerStarsController>();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Create("Star");
        star->transform()->SetParent(panel->transform());
        stars->Stars.emplace_back(star);
    }
    panel->SetActive(true);
    for (const auto& star : stars->Stars) {
        EXPECT_FALSE(star->activeSelf());
    }
    stars->SetStarts(2);
    EXPECT_TRUE(stars->Stars[1]->activeSelf());
    EXPECT_FALSE(stars->Stars[2]->activeSelf());
    // Five are asked for and three exist: all three show and nothing past the end of the list is
    // touched.
    stars->SetStarts(5);
    EXPECT_TRUE(stars->Stars[2]->activeSelf());
}

} // namespace
