// The menu's small widgets in the real "Menu", by touches: the follow-us pages and their
// one-time bonus, the music switch muting the menu music, the credits.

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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/SoundManager.h"
#include "game/hud/CreditsManager.h"
#include "game/hud/FollowUs.h"
#include "game/sound/BackgroundMusic.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;

class MenuWidgetsContentTest : public testing_support::SceneFixture {
protected:
    MenuWidgetsContentTest() {
        engine::PlayerPrefs::Reset();
        engine::AndroidBridge::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        engine::Platform::Attach(world());
        BaseProfile::StoreValue(true, "PerformanceDetected");
        BaseProfile::StoreValue(true, "PPConfirmed");
    }
    ~MenuWidgetsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::AndroidBridge::Reset();
        engine::PlayerPrefs::Reset();
    }

    void OpenMenu() {
        world().LoadScene("Menu");
        RunFor(0.5f);
        ASSERT_EQ(world().activeScene()->name(), "Menu");
    }

    // A finger down and up again on the middle of the element, as a player taps it.
    void Tap(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path;
        const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f,
                                     (corners[0].y + corners[2].y) * 0.5f);
        engine::InputFeed::TouchBegan(7, middle);
        Step();
        engine::InputFeed::TouchEnded(7);
        Step();
    }

    // Closed panels are not found by name: looked up under the canvas.
    static GameObject* Closed(const char* path) {
        const std::string under = std::string(path).substr(std::string("Canvas/").size());
        engine::Transform* found = GameObject::Find("Canvas")->transform()->Find(under);
        return found != nullptr ? found->gameObject() : nullptr;
    }

    static std::string Path(const char* root, const std::string& rest) {
        return std::string(root) + "/" + rest;
    }
};

TEST_F(MenuWidgetsContentTest, TheFollowUsPagesPayTheirBonusOnceAcrossRestarts) {
    OpenMenu();
    auto* label = GameObject::Find(Path(content::scenes::MenuFollowUs, "BonusText"))
                      ->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), "follow us to get bonuses 2000");
    const int money = PlayerInfoManager::Money();

    Tap(Path(content::scenes::MenuFollowUs, "Page1"));
    EXPECT_TRUE(log().Contains("OpenURL: opening a web address"));
    EXPECT_FALSE(log().Contains("OpenURL refused")) << "the configured pages are web pages";
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2000);
    EXPECT_EQ(label->text(), "follow us");
    Tap(Path(content::scenes::MenuFollowUs, "Page2"));
    EXPECT_EQ(PlayerInfoManager::Money(), money + 2000) << "once only";

    // Back to the menu and a new game: still paid.
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    OpenMenu();
    EXPECT_EQ(GameObject::Find(Path(content::scenes::MenuFollowUs, "BonusText"))
                  ->GetComponent<engine::ui::Text>()
                  ->text(),
              "follow us");
    const int after = PlayerInfoManager::Money();
    Tap(Path(content::scenes::MenuFollowUs, "Page2"));
    EXPECT_EQ(PlayerInfoManager::Money(), after);
}

TEST_F(MenuWidgetsContentTest, TheMusicSwitchMutesTheMenuMusicAndBringsItBackAtHalf) {
    OpenMenu();
    GameObject* settings = Closed("Canvas/Settings");
    ASSERT_NE(settings, nullptr);
    settings->SetActive(true); // as the menu's settings button opens it
    Step();
    const std::string toggleName = "Canvas/Settings/MusicToggle";
    auto* toggle = GameObject::Find(toggleName)->GetComponent<engine::ui::Toggle>();
    auto* slider =
        GameObject::Find("Canvas/Settings/MusicSlider")->GetComponent<engine::ui::Slider>();
    ASSERT_GT(SoundManager::instance().GetMusicValue(), 0.0f);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), SoundManager::instance().GetMusicValue());
    ASSERT_NE(BackgroundMusic::Instance(), nullptr);
    engine::AudioSource* music = BackgroundMusic::Instance()->GetAudioSource();
    ASSERT_NE(music, nullptr);

    Tap(toggleName);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f) << "the music is silent";

    Tap(toggleName);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetMusicValue(), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_GT(music->volume(), 0.0f);
}

TEST_F(MenuWidgetsContentTest, TheCreditsRiseFromTheirFirstLineAndEndWithTheMusic) {
    OpenMenu();
    GameObject* credits = Closed(content::scenes::MenuCredits);
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->activeSelf());
    credits->SetActive(true);
    RunFor(1.0f);
    engine::Transform* rows = credits->transform()->Find("Rows");
    ASSERT_NE(rows, nullptr);
    ASSERT_GE(rows->childCount(), 2);
    EXPECT_EQ(rows->GetChild(0)->gameObject()->GetComponent<engine::ui::Text>()->text(),
              "机器人城市");
    const auto& lines = credits->GetComponent<CreditsManager>()->CreditsLines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "All music was downloaded from https://robotcity.example.com/music");
    credits->SetActive(false);
    Step();
    EXPECT_EQ(rows->childCount(), 0);
}

} // namespace
