/*
 * Runs ambient sound zones in a simulated scene and checks when they play, mute and fade as the
 * player moves along the x axis. The fixture creates the managers, the player and an emitter
 * template before any zone exists. Each test places the player, builds its zones and lets time run
 * before reading them, because a zone reacts to movement only after a delay.
 */
#include "game/sound/AmbientSoundPoint.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/ActivateOnTriggerStayHack.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;

class AmbientSoundPointTest : public testing_support::SceneFixture {
protected:
    AmbientSoundPointTest() {
        engine::PlayerPrefs::Reset();
        Create("PoolManager")->AddComponent<PoolManager>();
        auto* players = Create("PlayerManager")->AddComponent<PlayerManager>();
        Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        players->Player =
            Create("Robot")->AddComponent<Game::Character::CharacterController::Player>();
        emitter = world().CreateTemplate("AmbientPoint");
        auto* source = emitter->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        // Differs from every radius used below, so a maxDistance of 10 shows that the zone
        // replaced the template's value.
        source->SetMaxDistance(500.0f);
    }
    ~AmbientSoundPointTest() override { engine::PlayerPrefs::Reset(); }

    // The scope stays open until the return, covering both AddComponent and the field assignments
    // after it. A top-level zone gets its own child for emitters, while a nested one is only
    // attached to its parent.
    AmbientSoundPoint* Zone(const std::string& name, float radius, GameObject* parent = nullptr) {
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform(), false);
        } else {
            Create("AudioSorses")->transform()->SetParent(object->transform());
        }
        auto* zone = object->AddComponent<AmbientSoundPoint>();
        zone->SwitchingDistance = radius;
        zone->AmbiantPointPrefab = emitter;
        AmbientSoundPoint::AmbientPoint point;
        point.AmbientSound = engine::AudioClip::FromLength(name + "Loop", 20.0f);
        point.MinVolume = 0.1f;
        point.MaxVolume = 0.9f;
        zone->AmbientPoints = {point};
        return zone;
    }
    // The zones stay at the origin, so x is also the player's distance from their centre.
    void PlayerAt(float x) {
        PlayerManager::Instance()->Player->transform()->SetPosition(Vector3(x, 0, 0));
    }
    // This is the fade level of a single point, not the zone's own currentVolume, which the last
    // test reads for the sound channel.
    static float Faded(const AmbientSoundPoint& zone) {
        return zone.AmbientPoints[0].CurrentVolume;
    }

    GameObject* emitter = nullptr;
};

TEST_F(AmbientSoundPointTest, InitialisationTakesAnEmitterPerSourceUnderTheZone) {
    PlayerAt(50.0f);
    AmbientSoundPoint* zone = Zone("Harbour", 10.0f);
    RunFor(0.6f);
    const AmbientSoundPoint::AmbientPoint& point = zone->AmbientPoints[0];
    ASSERT_TRUE(point.AudioSource);
    GameObject* taken = point.AudioSource->gameObject();
    // The name joins the zone's name and the point's index.
    EXPECT_EQ(taken->name(), "Harbour_0");
    EXPECT_EQ(taken->transform()->parent(), zone->transform()->Find("AudioSorses"));
    EXPECT_EQ(point.AudioSource->clip(), point.AmbientSound);
    EXPECT_TRUE(point.AudioSource->isPlaying());
    EXPECT_FLOAT_EQ(point.AudioSource->maxDistance(), 10.0f);
    EXPECT_FLOAT_EQ(point.CurrentVolume, 0.1f);
    EXPECT_FLOAT_EQ(point.AudioSource->volume(), 0.1f);
    // The player at 50 is outside the radius of 10, so the zone is inactive although its source
    // already plays at minimum volume.
    EXPECT_FALSE(zone->IsPlaing);
}

TEST_F(AmbientSoundPointTest, ASphereZoneFadesByThePlayersDistance) {
    PlayerAt(9.5f);
    AmbientSoundPoint* zone = Zone("Park", 10.0f);
    RunFor(1.2f);
    EXPECT_TRUE(zone->IsPlaing);
    EXPECT_TRUE(zone->muting); // beyond 0.9 of the radius
    EXPECT_FLOAT_EQ(Faded(*zone), 0.1f);

    // 8 is below 0.9 * 10 = 9, so muting ends and the volume climbs from its minimum.
    PlayerAt(8.0f);
    RunFor(2.0f);
    EXPECT_FALSE(zone->muting);
    const float rising = Faded(*zone);
    EXPECT_GT(rising, 0.2f);
    EXPECT_FLOAT_EQ(zone->AmbientPoints[0].AudioSource->volume(), rising);

    // Leaving only stops the fade.
    PlayerAt(12.0f);
    RunFor(0.6f);
    EXPECT_FALSE(zone->IsPlaing);
    // Sampled once the zone has noticed the exit. An unchanged value three seconds later shows
    // that it does not sink back to the minimum.
    const float left = Faded(*zone);
    RunFor(3.0f);
    EXPECT_FLOAT_EQ(Faded(*zone), left);
}

TEST_F(AmbientSoundPointTest, AnActiveNestedZoneMutesTheOuterOne) {
    // At 2 the player is inside both zones and well within 0.9 * 30 = 27, so distance alone would
    // not mute the outer one.
    PlayerAt(2.0f);
    AmbientSoundPoint* outer = Zone("District", 30.0f);
    AmbientSoundPoint* inner = Zone("Fountain", 5.0f, outer->gameObject());
    RunFor(1.2f);
    ASSERT_TRUE(inner->IsPlaing);
    RunFor(5.0f);
    EXPECT_TRUE(outer->IsPlaing);
    EXPECT_TRUE(outer->muting);
    EXPECT_FALSE(inner->muting);
    EXPECT_LT(Faded(*outer), 0.15f);
    EXPECT_GT(Faded(*inner), 0.5f);

    // 20 is outside the inner radius of 5 but still below 27, so the outer zone becomes audible
    // again.
    PlayerAt(20.0f);
    RunFor(1.0f);
    EXPECT_FALSE(inner->IsPlaing);
    EXPECT_FALSE(outer->muting);
}

TEST_F(AmbientSoundPointTest, ABoxZoneUsesItsMeanSideAndATriggerNearThePlayer) {
    PlayerAt(45.0f);
    AmbientSoundPoint* zone = Zone("Market", 10.0f);
    zone->CurrZoneType = AmbientSoundPoint::ZoneType::Box;
    zone->BoxRect = Vector3(30, 10, 20);
    RunFor(1.2f);
    // The mean side is (30 + 10 + 20) / 3 = 20, which replaces the radius of 10 passed to Zone().
    EXPECT_FLOAT_EQ(zone->SwitchingDistance, 20.0f);
    EXPECT_FLOAT_EQ(zone->AmbientPoints[0].AudioSource->maxDistance(), 10.0f);
    ASSERT_TRUE(zone->BoxTrigger);
    EXPECT_TRUE(zone->BoxTrigger->isTrigger());
    EXPECT_EQ(zone->BoxTrigger->size(), Vector3(30, 10, 20));
    EXPECT_NE(zone->GetComponent<ActivateOnTriggerStayHack>(), nullptr);
    EXPECT_FALSE(zone->BoxTrigger->enabled());

    // 39 is still far beyond the switching distance of 20, so the trigger is enabled ahead of the
    // player's arrival; at 45 it was off.
    PlayerAt(39.0f);
    RunFor(0.6f);
    EXPECT_TRUE(zone->BoxTrigger->enabled());
    EXPECT_FALSE(zone->IsPlaing); // only contacts switch a box zone
}

TEST_F(AmbientSoundPointTest, SourcesFollowTheGameSoundChannel) {
    PlayerAt(0.0f);
    AmbientSoundPoint* zone = Zone("Square", 10.0f);
    RunFor(3.0f);
    ASSERT_GT(zone->AmbientPoints[0].AudioSource->volume(), 0.1f);
    GameplayUtils::PauseGame();
    // No time runs after the pause, so the zone must be told within the call. A non-fatal check
    // lets ResumeGame() run even if this one fails.
    EXPECT_EQ(zone->currentVolume, 0.0f);
    GameplayUtils::ResumeGame();
    EXPECT_EQ(zone->currentVolume, 1.0f);
}

} // namespace
