/*
 * Checks how the density slider, the stored caps and the traffic manager stay in step, and that
 * the caps also work alone. A density is cut to a whole number and becomes the cap for pedestrians
 * and vehicles alike. The store holds it within 3 to 10, the traffic takes it unclamped, and the
 * slider then returns to the stored number.
 */
#include "game/ui/TrafficSlider.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/city/TrafficManager.h"
#include "game/ui/QualityManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using testing_support::SceneFixture;

class TrafficSliderTest : public SceneFixture {
protected:
    TrafficSliderTest() { engine::PlayerPrefs::Reset(); }
    ~TrafficSliderTest() override { engine::PlayerPrefs::Reset(); }
};

TEST_F(TrafficSliderTest, DensityTruncatesAndSetsBothCapsStoredClampedAndTheTrafficAsGiven) {
    auto* traffic = Create("Managers")->AddComponent<TrafficManager>();
    engine::GameObject* object = Create("Density");
    auto* slider = object->AddComponent<engine::ui::Slider>();
    // The range is wider than the stored 3 to 10, so the slider itself can deliver a value such as
    // 15.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(20.0f);
    auto* density = object->AddComponent<TrafficSlider>();
    Step();
    EXPECT_EQ(slider->value(), 5.0f) << "shows the stored default";

    // 7.9 is cut to 7, not rounded to 8.
    density->ChangeDensity(7.9f);
    EXPECT_EQ(QualityManager::CountPedestrians(), 7);
    EXPECT_EQ(QualityManager::CountVehicles(), 7);
    EXPECT_EQ(traffic->MaxCountPedestrians, 7);
    EXPECT_EQ(traffic->MaxCountVehicles, 7);
    EXPECT_EQ(slider->value(), 7.0f);

    // Moving the slider: stored within 3..10, the traffic gets the value itself.
    slider->SetValue(15.0f);
    EXPECT_EQ(QualityManager::CountPedestrians(), 10);
    EXPECT_EQ(QualityManager::CountVehicles(), 10);
    EXPECT_EQ(traffic->MaxCountVehicles, 15);
    EXPECT_EQ(slider->value(), 10.0f) << "back to what is stored";
}

TEST_F(TrafficSliderTest, CapsAreStoredWithoutTrafficOrSlider) {
    // Only the vehicle cap changes, from 1 up to the minimum of 3; the pedestrians keep their
    // default of 5.
    QualityManager::SetCountVehicles(1);
    EXPECT_EQ(QualityManager::CountVehicles(), 3);
    EXPECT_EQ(QualityManager::CountPedestrians(), 5);
}
