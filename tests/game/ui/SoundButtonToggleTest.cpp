// The settings' sound toggle and slider.

#include "game/ui/SoundButtonToggle.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SoundSliderController.h"
#include "tests/support/SceneFixture.h"

namespace {

using Type = SoundManager::SoundType;

// Preferences are cleared before and after each test, so a stored volume neither enters a test nor
// leaves it.
class SoundButtonToggleTest : public testing_support::SceneFixture {
protected:
    SoundButtonToggleTest() { engine::PlayerPrefs::Reset(); }
    ~SoundButtonToggleTest() override { engine::PlayerPrefs::Reset(); }
};

TEST_F(SoundButtonToggleTest, TheToggleIsOnExactlyWhileTheValueIsAboveZero) {
    // The value is set before the slider and the toggle exist, so both must take their first state
    // from the manager.
    SoundManager::instance().SetValueByType(0.0f, Type::Music);
    engine::GameObject* sliderObject = Create("MusicSlider");
    // SoundType has to be set before the controller wakes, or the slider could start with another
    // sound's value.
    sliderObject->SetActive(false);
    auto* slider = sliderObject->AddComponent<engine::ui::Slider>();
    sliderObject->AddComponent<SoundSliderController>()->SoundType = Type::Music;
    sliderObject->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    engine::GameObject* object = Create("MusicToggle");
    object->SetActive(false);
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    auto* sound = object->AddComponent<SoundButtonToggle>();
    sound->Type = Type::Music;
    sound->ValueSlider = slider;
    object->SetActive(true);
    Step();
    EXPECT_FALSE(toggle->isOn());

    // Switching on from zero gives 0.5, and switching off gives 0. The manager, the slider and the
    // toggle all agree without a frame in between.
    sound->ToggleAction(true);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetValueByType(Type::Music), 0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(toggle->isOn());
    sound->ToggleAction(false);
    EXPECT_FLOAT_EQ(SoundManager::instance().GetValueByType(Type::Music), 0.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FALSE(toggle->isOn());
    // The value changes without ToggleAction. Since 0.3 is above zero, the toggle must turn on at
    // once, with no Step.
    SoundManager::instance().SetValueByType(0.3f, Type::Music);
    EXPECT_TRUE(toggle->isOn()) << "follows a change made elsewhere";
}

} // namespace
