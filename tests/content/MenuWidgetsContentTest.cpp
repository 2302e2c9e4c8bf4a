// The menu's small widgets in the real "Menu", by touches: the follow-us pages and their
// one-time bonus, the music switch muting the menu music, a sound slider storing the volume,
// the credits, and the level screen starting the game.

#include "content/Content.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/LevelsProfile.h"
#include "game/core/MApplication.h"
#include "game/core/SoundManager.h"
#include "game/hud/CreditsManager.h"
#include "game/hud/FollowUs.h"
#include "game/sound/BackgroundMusic.h"
#include "game/ui/LevelButtonController.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;

// Prepares the stores and the content but loads no scene: each test calls OpenMenu itself, and
// some call it again to see what survives a reload.
class MenuWidgetsContentTest : public testing_support::SceneFixture {
protected:
    MenuWidgetsContentTest() {
        // Saved preferences, the Android bridge and the profile's reset stages are static and
        // outlast a world, so they are cleared before the test as well as after it.
        engine::PlayerPrefs::Reset();
        engine::AndroidBridge::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        engine::Platform::Attach(world());
        // Stored before the first load, so that the menu finds both flags already set. They must
        // come after the preferences are reset, or they would be wiped.
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~MenuWidgetsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::AndroidBridge::Reset();
        engine::PlayerPrefs::Reset();
    }

    // The ASSERT needs a void function and leaves only this helper: the calling test goes on after
    // a failure.
    void OpenMenu() {
        world().LoadScene("Menu");
        RunFor(0.5f);
        ASSERT_EQ(world().activeScene()->name(), "Menu");
    }

    // Closed panels are not found by name: looked up under the canvas.
    static GameObject* Closed(const char* path) {
        // Cuts off the first seven characters without looking at them, so the path has to start
        // with "Canvas/": "Canvas/Settings" is looked up as "Settings". A path that is not found
        // gives null.
        const std::string under = std::string(path).substr(std::string("Canvas/").size());
        engine::Transform* found = GameObject::Find("Canvas")->transform()->Find(under);
        return found != nullptr ? found->gameObject() : nullptr;
    }

    // Joins with one slash: "Canvas/A" and "Page1" give "Canvas/A/Page1".
    static std::string Path(const char* root, const std::string& rest) {
        return std::string(root) + "/" + rest;
    }
};

TEST_F(MenuWidgetsContentTest, TheFollowUsPagesPayTheirBonusOnceAcrossRestarts) {
    OpenMenu();
    auto* label = GameObject::Find(Path(content::scenes::MenuFollowUs, "BonusText"))
                      ->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), "follow us to get bonuses 2000");
    // Payments are measured from this balance, so the test does not depend on what a new player
    // starts with.
    const int money = PlayerInfoManager::Money();

    Tap(Path(content::scenes::MenuFollowUs, "Page1"));
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
    EXPECT_FALSE(log().Contains("OpenURL refused")) << "the configured pages are web pages";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2000);
    EXPECT_EQ(label->text(), "follow us");
    Tap(Path(content::scenes::MenuFollowUs, "Page2"));
    // Still compared with the balance from before the first tap: a second payment would show as
    // 4000 more.
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2000) << "once only";

    // Back to the menu and a new game: still paid.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    // Loads the scene anew, so the label's text has to come from what was stored and not from the
    // old widget.
    OpenMenu();
    EXPECT_EQ(GameObject::Find(Path(content::scenes::MenuFollowUs, "BonusText"))
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "follow us");
    // Read again, since clearing the profile may have changed the balance.
    const int after = PlayerInfoManager::Money();
    Tap(Path(content::scenes::MenuFollowUs, "Page2"));
    EXPECT_EQ(PlayerInfoManager::Money(), after);
}

TEST_F(MenuWidgetsContentTest, TheMusicSwitchMutesTheMenuMusicAndBringsItBackAtHalf) {
    OpenMenu();
    GameObject* settings = Closed("Canvas/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->activeSelf());
    Tap("Canvas/Main/SettingsButton");
    ASSERT_TRUE(settings->activeInHierarchy());
    const std::string toggleName = "Canvas/Settings/MusicToggle";
    auto* toggle = GameObject::Find(toggleName)->GetComponent<engine::ui::Toggle>();
    auto* slider =
        GameObject::Find("Canvas/Settings/MusicSlider")->GetComponent<engine::ui::Slider>();
    // The volume has to start above zero, or the mute below would prove nothing.
    ASSERT_GT(SoundManager::instance().GetMusicValue(), 0.0f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), SoundManager::instance().GetMusicValue());
    ASSERT_NE(BackgroundMusic::Instance(), nullptr);
    engine::AudioSource* music = BackgroundMusic::Instance()->GetAudioSource();
    ASSERT_NE(music, nullptr);

    // One tap has to reach four places: the switch, the stored volume, the slider and the playing
    // source.
    Tap(toggleName);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "the music is silent";

    Tap(toggleName);
    EXPECT_TRUE(toggle->isOn());
    // The volume from before the mute is not brought back: a fresh 1.0 goes to 0 and returns as
    // 0.5.
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_GT(music->volume(), 0.0f);
}

TEST_F(MenuWidgetsContentTest, TheCreditsRiseFromTheirFirstLineAndEndWithTheMusic) {
    OpenMenu();
    GameObject* credits = Closed(content::scenes::MenuCredits);
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->activeSelf());
    Tap("Canvas/Main/CreditsButton");
    ASSERT_TRUE(credits->activeInHierarchy());
    // Gives the credits time to bring in their rows; at least two are expected after a second.
    RunFor(1.0f);
    engine::Transform* rows = credits->transform()->Find("Rows");
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->childCount(), 2);
    EXPECT_EQ(rows->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->text(),
              "机器人城市");
    const auto& lines = credits->GetComponent<CreditsManager>()->CreditsLines;
    // Guards the index below, which would wrap around with fewer than two lines. With ten lines it
    // reads index 8, the last but one.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "All music was downloaded from https://robotcity.example.com/music");
    // Its close button goes back to the main panel and takes the rows away.
    Tap(Path(content::scenes::MenuCredits, "CloseButton"));
    EXPECT_FALSE(credits->activeSelf());
    EXPECT_TRUE(GameObject::Find("Canvas/Main")->activeInHierarchy());
    // The panel is only switched off, so the rows' parent can still be read; its children are what
    // must be gone.
    EXPECT_EQ(rows->childCount(), 0);
}

// A finger drags the sound slider from a quarter to three quarters of its length: the value
// is stored as it moves, survives the menu's reload, and at 0 the toggle turns off.
TEST_F(MenuWidgetsContentTest, DraggingASoundSliderStoresTheVolume) {
    OpenMenu();
    Tap("Canvas/Main/SettingsButton");
    GameObject* bar = GameObject::Find("Canvas/Settings/SoundSlider");
    ASSERT_NE(bar, nullptr);
    auto* slider = bar->GetComponent<engine::ui::Slider>();
    auto* toggle =
        GameObject::Find("Canvas/Settings/SoundToggle")->GetComponent<engine::ui::Toggle>();
    const auto corners = bar->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Maps 0 to 1 onto the bar from its left edge to its right, at half its height: with edges at
    // 200 and 600, 0.25 lands on 300 and 0.75 on 500.
    const auto along = [&](float t) {
        return engine::Vector2(corners[0].x + (corners[2].x - corners[0].x) * t,
                               (corners[0].y + corners[2].y) * 0.5f);
    };
    engine::InputFeed::TouchBegan(4, along(0.25f));
    Step();
    EXPECT_NEAR(SoundManager::instance().GetSoundValue(), 0.25f, 0.01f) << "stored on touch";
    // The same finger moves without being lifted, so this is one drag and not a second touch.
    engine::InputFeed::TouchMoved(4, along(0.75f));
    Step();
    engine::InputFeed::TouchEnded(4);
    Step();
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    EXPECT_NEAR(SoundManager::instance().GetSoundValue(), 0.75f, 0.01f);
    EXPECT_TRUE(toggle->isOn());
    // Music keeps its fresh value of 1, so the drag has not written to the other volume.
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 1.0f) << "only its own type";

    // A new touch right on the left edge, which has to give exactly 0.
    engine::InputFeed::TouchBegan(4, along(0.0f));
    Step();
    engine::InputFeed::TouchEnded(4);
    Step();
    EXPECT_FLOAT_EQ(SoundManager::instance().GetSoundValue(), 0.0f);
    EXPECT_FALSE(toggle->isOn()) << "silent: the switch shows off";

    // Half differs from the 0 just stored, so the reload below cannot pass with the value from the
    // previous touch.
    engine::InputFeed::TouchBegan(4, along(0.5f));
    Step();
    engine::InputFeed::TouchEnded(4);
    Step();
    // The reload replaces the widgets, so the slider is looked up again instead of using the
    // earlier pointer.
    OpenMenu();
    Tap("Canvas/Main/SettingsButton");
    EXPECT_NEAR(GameObject::Find("Canvas/Settings/SoundSlider")
                    ->GetComponent<engine::ui::Slider>()
                    ->value(),
                0.5f, 0.01f)
        << "the stored value comes back";
}

// The level screen of a fresh player: only level 1 opens; tapping it shows the loading
// panel and the game follows half a second later, at that level.
TEST_F(MenuWidgetsContentTest, TheLevelScreenStartsTheFirstLevel) {
    OpenMenu();
    Tap("Canvas/Main/LevelsButton");
    GameObject* row = GameObject::Find(content::scenes::MenuLevelButtons);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->transform()->childCount(), 3);
    // Starts far left of the screen, so the first button passes; each later one has to lie further
    // right than the one before.
    float lastX = -1.0e9f;
    for (int i = 0; i < 3; ++i) {
        GameObject* button = row->transform()->GetChild(i)->gameObject();
        auto* level = button->GetComponent<LevelButtonController>();
        ASSERT_NE(level, nullptr);
        // The index counts from 0 and levels from 1: index 0 shows "1" and is open, index 1 shows
        // "2" and is closed.
        EXPECT_EQ(level->LevelText->text(), std::to_string(i + 1));
        EXPECT_EQ(level->Button->interactable(), i == 0) << "a fresh player has level 1 only";
        const float x = button->GetComponent<engine::RectTransform>()->GetWorldCorners()[0].x;
        EXPECT_GT(x, lastX) << "laid out in a row";
        lastX = x;
    }
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());

    // A closed level does not answer.
    Tap(row->transform()->GetChild(1)->gameObject());
    // Neither the scene nor the level row may have changed after the tap on level 2.
    EXPECT_EQ(world().activeScene()->name(), "Menu");
    EXPECT_TRUE(row->activeInHierarchy());

    // Set to another level first, so that the 1 read below has to come from the tap.
    MApplication::SetCurrentLevel(2);
    Tap(row->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(MApplication::CurrentLevel(), 1);
    EXPECT_TRUE(GameObject::Find("Canvas/Loading")->activeInHierarchy());
    // The loading panel shows while the menu is still the active scene, as the load waits.
    EXPECT_EQ(world().activeScene()->name(), "Menu");
    // A little more than the half second of delay, to leave room for the scene change itself.
    RunFor(0.6f);
    EXPECT_EQ(world().activeScene()->name(), "Game");
}

} // namespace
