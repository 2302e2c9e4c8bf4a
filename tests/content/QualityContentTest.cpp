// Quality and the device test in the real scenes: a first run goes from the menu to the device
// test and back with a level stored; in the menu's settings a quality button, pressed by a
// finger, stores and applies its level.

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/BaseProfile.h"
#include "game/core/SoundManager.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceDetecting.h"
#include "game/ui/QualityButton.h"
#include "game/ui/QualityManager.h"
#include "tests/support/SceneFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class QualityContentTest : public testing_support::SceneFixture {
protected:
    // The memory size is fixed at 4096, while the other device values stay those of the machine
    // running the test. That is why the first test checks its level against a lower bound and not
    // an exact number.
    QualityContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        // The blocker is replaced by one that returns at once, so a requested wait costs the test
        // no real time.
        LoadSceneController::SetBlocker([](std::chrono::milliseconds) {});
        engine::DeviceInfo device = engine::SystemInfo::ReadMachine();
        device.systemMemorySize = 4096;
        engine::SystemInfo::SetDevice(device);
        content::RegisterContent(world());
        // Keeps the scene names in load order, so a test can check the path taken and not just the
        // scene it ended in.
        world().sceneLoaded.Add([this](engine::Scene* scene, engine::LoadSceneMode) {
            loaded.push_back(scene->name());
        });
    }
    // The device and the blocker are global and would carry over into the next test if they were
    // not put back.
    ~QualityContentTest() override {
        engine::SystemInfo::ResetDevice();
        LoadSceneController::SetBlocker(nullptr);
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // Corners 0 and 2 lie on a diagonal, so their average is the centre: (100, 40) and (300, 100)
    // give (200, 70). The world coordinates go to the touch feed unchanged, so this fits a canvas
    // whose world units are screen pixels.
    static engine::Vector2 Middle(const GameObject& widget) {
        const auto corners = widget.GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The finger stays down for two frames and one more frame follows the release, so the widget
    // gets to see both. The id has to be the same in both calls to make one touch of them.
    void Press(const GameObject& widget) {
        engine::InputFeed::TouchBegan(5, Middle(widget));
        Step(2);
        engine::InputFeed::TouchEnded(5);
        Step();
    }

    std::vector<std::string> loaded;
};

TEST_F(QualityContentTest, AFirstRunTestsTheDeviceOnceAndComesBackToTheMenu) {
    world().LoadScene("Menu");
    RunFor(3.0f);
    // Must stop the test when it fails, as the next line reads the second entry.
    ASSERT_GE(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], "PerformanceDetecting");
    GameObject* root = GameObject::Find("PerformanceDetecting");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<PerformanceDetecting>()->TestGroups.size(), 2u);
    RunFor(8.0f);
    EXPECT_EQ(loaded.back(), "Menu");
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PerformanceDetected", false));
    // The frame rate scores about 52 and the creation 100; the processor decides the rest.
    EXPECT_GE(QualityManager::QualityLevel(), 7);
    // The number of loads is compared, because a second trip to the device test would also end in
    // "Menu" and the last name alone would not show it.
    const std::size_t visits = loaded.size();
    RunFor(2.0f);
    EXPECT_EQ(loaded.size(), visits) << "the menu stays: the test is not run again";
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), QualityManager::QualityLevel())
        << "the menu's manager applied the stored level";
}

TEST_F(QualityContentTest, TheHighButtonInTheSettingsStoresAndAppliesItsLevel) {
    // Marked as already tested, so the menu stays open instead of leaving for the device test.
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    world().LoadScene("Menu");
    RunFor(1.0f);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6) << "the stored first level";
    EXPECT_EQ(engine::QualitySettings::names().size(), 10u);
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* settings = canvas->transform()->Find("Settings");
    ASSERT_NE(settings, nullptr);
    // The menu's main panel is not what the finger reaches here: show the settings alone.
    for (const char* other : {"Main", "PrivacyPanel"}) {
        if (engine::Transform* panel = canvas->transform()->Find(other)) {
            panel->gameObject()->SetActive(false);
        }
    }
    settings->gameObject()->SetActive(true);
    Step();
    engine::Transform* high = settings->Find("QualityHigh");
    ASSERT_NE(high, nullptr);
    // Checked before the press, so that finding it on afterwards proves the press did it.
    EXPECT_FALSE(high->Find("On")->gameObject()->activeSelf());
    Press(*high->Find("Button")->gameObject());
    // The stored level, the clip distance and the shader limit are checked right after the press;
    // the engine's own level is read after three more frames.
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_EQ(QualityManager::FarClipPlane(), 450);
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 800);
    EXPECT_TRUE(high->Find("On")->gameObject()->activeSelf());
    EXPECT_FALSE(settings->Find("QualityLow/On")->gameObject()->activeSelf());
    Step(3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 8) << "applied behind the panel";
}

TEST_F(QualityContentTest, TheMusicToggleInTheSettingsSilencesTheMusic) {
    // As above, the stored flag keeps the menu from going to the device test.
    BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
    world().LoadScene("Menu");
    RunFor(1.0f);
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* other : {"Main", "PrivacyPanel"}) {
        if (engine::Transform* panel = canvas->transform()->Find(other)) {
            panel->gameObject()->SetActive(false);
        }
    }
    engine::Transform* settings = canvas->transform()->Find("Settings");
    ASSERT_NE(settings, nullptr);
    settings->gameObject()->SetActive(true);
    Step();
    // The music has to be audible first, or the silence after the press would prove nothing.
    ASSERT_GT(SoundManager::instance().GetValueByType(SoundManager::SoundType::Music), 0.0f);
    Press(*settings->Find("MusicToggle")->gameObject());
    EXPECT_FLOAT_EQ(SoundManager::instance().GetValueByType(SoundManager::SoundType::Music), 0.0f);
    EXPECT_FLOAT_EQ(settings->Find("MusicSlider")->GetComponent<engine::ui::Slider>()->value(),
                    0.0f);
    // The second press has to bring the music back. Any volume above zero passes, so this does not
    // check that the earlier value returns.
    Press(*settings->Find("MusicToggle")->gameObject());
    EXPECT_GT(SoundManager::instance().GetValueByType(SoundManager::SoundType::Music), 0.0f);
}

} // namespace
