// The quality settings: what each level stores and applies, the waiting panel before the
// switch, the traffic caps, and the menu's level buttons and far clip slider.

#include "game/ui/QualityManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/Slider.h"
#include "game/core/BaseProfile.h"
#include "game/ui/QualityButton.h"
#include "game/ui/QualitySlider.h"
#include "game/ui/WaitingPanelController.h"
#include "tests/support/SceneFixture.h"

#include <stdexcept>
#include <vector>

namespace {

using engine::GameObject;

// The manager reaches the camera, the underwater effect and the traffic through static hooks. The
// fixture points them at function-local statics, so a test can read what was applied, and when,
// without any of those objects in the scene.
class QualityManagerTest : public testing_support::SceneFixture {
protected:
    QualityManagerTest() {
        engine::PlayerPrefs::Reset();
        // Ten entries make the indexes up to 9 valid, which the Ultra level needs; the four levels
        // use 6 to 9.
        engine::QualitySettings::SetLevels(std::vector<engine::QualityLevel>(10), 0);
        QualityManager::SetCameraFarClip = [](float farClip) { FarClip() = farClip; };
        QualityManager::SetUnderwaterEffectEnabled = [](bool on) { Underwater() = on; };
        QualityManager::GiveVehiclesCapToTraffic = [](int value) { TrafficVehicles() = value; };
        // The start values differ from anything Low applies: no level has a far clip of 0, and the
        // underwater effect starts on so that switching it off shows.
        FarClip() = 0.0f;
        Underwater() = true;
        TrafficVehicles() = 0;
    }
    // The hooks are static and outlive the test, so they are emptied here; a later manager must
    // not write through them into this fixture's values.
    ~QualityManagerTest() override {
        QualityManager::SetCameraFarClip = nullptr;
        QualityManager::SetUnderwaterEffectEnabled = nullptr;
        QualityManager::GiveVehiclesCapToTraffic = nullptr;
        engine::PlayerPrefs::Reset();
    }

    static float& FarClip() {
        static float value = 0.0f;
        return value;
    }
    static bool& Underwater() {
        static bool value = false;
        return value;
    }
    static int& TrafficVehicles() {
        static int value = 0;
        return value;
    }

    // The controller sits on an object that stays active, and only the separate PanelWaiting
    // object starts hidden. An active PanelWaiting therefore means that something showed it.
    WaitingPanelController* Waiting() {
        GameObject* object = Create("WaitingPanel");
        auto* waiting = object->AddComponent<WaitingPanelController>();
        waiting->PanelWaiting = Create("PanelWaiting");
        waiting->PanelWaiting->SetActive(false);
        return waiting;
    }
};

TEST_F(QualityManagerTest, AFirstRunStoresTheLowLevelAndAppliesItOnceAFrameIsDrawn) {
    WaitingPanelController* waiting = Waiting();
    Create("Quality")->AddComponent<QualityManager>();
    Step(); // the manager starts: the panel shows, the switch waits
    EXPECT_TRUE(waiting->PanelWaiting->activeSelf());
    // The level, the far clip, the caps and the shader limit are written with the request itself.
    // Only the camera, the fog and the engine's quality level wait for the drawn frame.
    EXPECT_EQ(BaseProfile::ResolveValue<int>("QualityLevel", 0), 6);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("FarClipPlane", 0), 180);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MaxCountPedestrians", 0), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MaxCountVehicles", 0), 3);
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 600);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::Low);
    EXPECT_FLOAT_EQ(FarClip(), 0.0f) << "not before the frame is drawn";
    Step();
    // Two frame ends after the request the level is applied.
    EXPECT_FLOAT_EQ(FarClip(), 180.0f);
    // The stored level number is also the engine's level index, so Low is 6 in both places.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6);
    EXPECT_FALSE(engine::RenderSettings::fog());
    EXPECT_FALSE(Underwater());
    // Two steps have run already, so the count starts at 2. The bound of 20 ends the loop if the
    // panel never hides.
    int shown = 2;
    for (; shown < 20 && waiting->PanelWaiting->activeSelf(); ++shown) {
        Step();
    }
    // Drawn in ten frames, hidden in the updates of the eleventh.
    EXPECT_EQ(shown, 11) << "the panel stays ten frames";
    // A finished showing leaves the frame counter at zero, ready for the next one.
    EXPECT_EQ(waiting->timer, 0);
}

TEST_F(QualityManagerTest, MidAfterLowKeepsTheStoredCapsAndTurnsOnTheFog) {
    Waiting();
    Create("Quality")->AddComponent<QualityManager>();
    // Low needs two frame ends to be applied; three steps make sure that Mid starts from a level
    // fully in force and not from a pending one.
    Step(3);
    // With true the switch is made in this session; with false the level is only stored.
    QualityManager::ChangeQuality(QualityLvls::Mid, true);
    EXPECT_EQ(QualityManager::CountPedestrians(), 3) << "as Low left them";
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    EXPECT_EQ(engine::Shader::globalMaximumLOD(), 700);
    EXPECT_EQ(BaseProfile::ResolveValue<int>("FarClipPlane", 0), 250);
    Step(3);
    // Up to here the engine was still at Low. The stored values changed inside the call, the
    // applied ones only after the frames.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 7);
    EXPECT_FLOAT_EQ(FarClip(), 250.0f);
    EXPECT_TRUE(engine::RenderSettings::fog());
    // The fog ends at the far clip plane, 250, and starts at 62, the whole part of a quarter of
    // it.
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogStartDistance(), 62.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::fogEndDistance(), 250.0f);
    EXPECT_TRUE(Underwater());
}

TEST_F(QualityManagerTest, LevelsOutsideTheFourAreLowAndALaterLevelWaitsForTheNextStart) {
    // 5 lies just below the valid range of 6 to 9 and 10 just above it; both fall back to Low with
    // its far clip of 180.
    for (const int level : {5, 10}) {
        QualityManager::ChangeQuality(level, false);
        EXPECT_EQ(QualityManager::QualityLevel(), 6) << level;
        EXPECT_EQ(QualityManager::FarClipPlane(), 180) << level;
    }
    // The calls above only stored a level, so the engine's own is set by hand. It gives a known 6
    // that must not turn into 8 below.
    engine::QualitySettings::SetQualityLevel(6);
    QualityManager::ChangeQuality(8, false);
    EXPECT_EQ(QualityManager::QualityLevel(), 8);
    EXPECT_EQ(QualityManager::FarClipPlane(), 450);
    EXPECT_EQ(QualityManager::QualityLvl(), QualityLvls::High);
    // Three steps are enough for a switch that is to be made now, so an unchanged level shows that
    // it was deferred and not just slow.
    Step(3);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6) << "until the next start";

    // Without a waiting panel the next start applies at once, and says so.
    Create("Quality")->AddComponent<QualityManager>();
    // One step is enough here: without a panel to show first, there is no wait for a drawn frame.
    Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 8);
    EXPECT_FLOAT_EQ(FarClip(), 450.0f);
    EXPECT_TRUE(log().Contains("QualityManager: no waiting panel"));
}

TEST_F(QualityManagerTest, CapsAreStoredClampedAndHandedToTheTrafficAsGiven) {
    // The stored cap is held within 3 to 10, while the hook gets the raw argument: 12 is stored as
    // 10 but handed on as 12, and 1 is stored as 3.
    QualityManager::SetCountVehicles(12);
    EXPECT_EQ(QualityManager::CountVehicles(), 10);
    EXPECT_EQ(TrafficVehicles(), 12);
    QualityManager::SetCountVehicles(1);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    // A failing hook must neither stop the cap from being stored nor let its exception reach the
    // caller.
    QualityManager::GiveVehiclesCapToTraffic = [](int) { throw std::runtime_error("traffic"); };
    EXPECT_NO_THROW(QualityManager::SetCountVehicles(7));
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
}

TEST_F(QualityManagerTest, WithoutAManagerItsInstanceThrows) {
    // Asking for the instance without a manager is an error, not a null result. The exception is
    // caught by hand because its text is checked too.
    try {
        (void)QualityManager::Instance();
        FAIL() << "no manager";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "QualityManager is not initialized");
    }
}

TEST_F(QualityManagerTest, TheSliderStoresTheFarClipAndTheButtonsShowTheStoredLevel) {
    GameObject* holder = Create("FarClip");
    GameObject* bar = Create("Slider");
    // The slider has to be under the holder before QualitySlider is added, because its range is
    // expected right after AddComponent, with no frame in between.
    bar->transform()->SetParent(holder->transform());
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    auto* far = holder->AddComponent<QualitySlider>();
    EXPECT_FLOAT_EQ(slider->minValue(), 180.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 650.0f);
    // The stored far clip is a whole number and the fraction is cut off, not rounded: 333.7
    // becomes 333.
    far->ChangeValue(333.7f);
    EXPECT_EQ(QualityManager::FarClipPlane(), 333);

    std::vector<QualityButton*> buttons;
    for (const QualityLvls level :
         {QualityLvls::Low, QualityLvls::Mid, QualityLvls::High, QualityLvls::Ultra}) {
        GameObject* object = Create("Button");
        // The fields are filled while the object is inactive, so the button first wakes up with
        // its level and both state objects in place.
        object->SetActive(false);
        auto* button = object->AddComponent<QualityButton>();
        button->QualityLvl = level;
        button->ApplyNow = false;
        button->OnStateObject = Create("On");
        button->OffStateObject = Create("Off");
        object->SetActive(true);
        buttons.push_back(button);
    }
    // Index 3 is Ultra: level 9 with a far clip of 650, which is also the slider's maximum.
    // ApplyNow is false, so the click only stores the level.
    buttons[3]->SetQualityLvl();
    EXPECT_EQ(QualityManager::QualityLevel(), 9);
    EXPECT_FLOAT_EQ(slider->value(), 650.0f) << "the slider follows the level's far clip";
    // A single click has to refresh all four buttons, so the three that were not pressed must show
    // their off state as well.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->OnStateObject->activeSelf(), i == 3) << i;
        EXPECT_EQ(buttons[i]->OffStateObject->activeSelf(), i != 3) << i;
    }
}

} // namespace
