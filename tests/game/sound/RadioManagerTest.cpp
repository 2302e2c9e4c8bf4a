// The radio follows the player's vehicle interactions of the scene.

#include "game/sound/RadioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;

class RadioManagerTest : public testing_support::SceneFixture {};

TEST_F(RadioManagerTest, LeavingAVehicleWithARadioSwitchesItOffAndGettingInLeavesItAsItIs) {
    auto* interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
    GameObject* managers = Create("Managers");
    auto* source = managers->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::FromLength("song", 60.0f));
    auto* radio = managers->AddComponent<RadioManager>();
    radio->audioSource = source;
    radio->RadioPanel = Create("RadioPanel");
    Step();

    // Playing, as a station would once switching on exists.
    radio->isPlay = true;
    source->Play();
    interactions->RadioSwitchEvent(true);
    EXPECT_TRUE(radio->isPlay) << "switching on does nothing";
    interactions->RadioSwitchEvent(false);
    EXPECT_FALSE(radio->isPlay);
    EXPECT_FALSE(radio->RadioPanel->activeSelf());
    EXPECT_FALSE(source->isPlaying());

    // Off already: nothing to stop, the panel is left alone.
    radio->RadioPanel->SetActive(true);
    interactions->RadioSwitchEvent(false);
    EXPECT_TRUE(radio->RadioPanel->activeSelf());
    interactions->RadioSwitchEvent(true);
    EXPECT_FALSE(radio->isPlay);
}

} // namespace
