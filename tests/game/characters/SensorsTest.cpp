/*
 * Checks the sensors that tell characters about water, ground, walls and nearby NPCs. Several
 * tests call the trigger handlers and checks by hand to fix the exact order of events; others run
 * frames so that physics or timers drive them. Water is counted through trigger enter and exit,
 * while ground is found by a ray, and SurfaceSensor has to combine the two. The climbing sensors
 * keep state between checks, so there the number of calls and the time between them matter as much
 * as the wall itself.
 */
#include "game/characters/CharacterWaterSensor.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/ClimbingSensors.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerSurfaceSensor.h"
#include "game/characters/SurfaceSensor.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/TalkingObject.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterWaterSensor;
using Game::Character::ClimbingSensors;
using Game::Character::SurfaceSensor;
using Game::Character::WaterSensor;
using Game::Character::CharacterController::HitEntity;

constexpr int kWater = 4;
constexpr int kTerrain = 8;

class SensorsTest : public testing_support::SceneFixture {
protected:
    SensorsTest() { engine::LayerMask::SetLayerName(kTerrain, "Terrain"); }

    // The box is 10 high and centred 5 below its transform, so the transform's y is the water
    // surface. Moving the object to y = 1.5 therefore puts the surface at 1.5.
    engine::BoxCollider* WaterVolume(const char* name, float surface, float x = 0.0f) {
        GameObject* water = Create(name);
        water->SetLayer(kWater);
        water->transform()->SetPosition(Vector3(x, surface, 0));
        auto* box = water->AddComponent<engine::BoxCollider>();
        box->SetCenter(Vector3(0, -5, 0));
        box->SetSize(Vector3(20, 10, 20));
        box->SetIsTrigger(true);
        return box;
    }
    // The transform sits half the thickness below the wanted top: a top of 3.5 gives a slab from
    // 2.5 to 3.5.
    engine::BoxCollider* Slab(const char* name, float top, int layer = kTerrain) {
        GameObject* slab = Create(name);
        slab->SetLayer(layer);
        slab->transform()->SetPosition(Vector3(0, top - 0.5f, 0));
        auto* box = slab->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(10, 1, 10));
        return box;
    }
};

TEST_F(SensorsTest, OverlappingWaterTriggersAreCountedAndTheLastEnteredGivesTheHeight) {
    auto* sensor = Create("Sensor")->AddComponent<WaterSensor>();
    engine::BoxCollider* a = WaterVolume("A", 1.0f);
    engine::BoxCollider* b = WaterVolume("B", 2.5f);
    auto* ground = Slab("Ground", 0.0f);
    sensor->OnTriggerEnter(a);
    sensor->OnTriggerEnter(a); // the same trigger again counts once
    // Ground is not on the water layer, so it must neither be counted nor change the height.
    sensor->OnTriggerEnter(ground);
    sensor->OnTriggerEnter(b);
    sensor->OnTriggerExit(a);
    sensor->CheckSurface();
    EXPECT_TRUE(sensor->InWater());
    EXPECT_EQ(sensor->waterTriggersCount, 1);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 2.5f);
    sensor->OnTriggerExit(b);
    // A second exit from the same trigger must not push the count below zero, or the next entry
    // would fail to register as being in water.
    sensor->OnTriggerExit(b);
    sensor->CheckSurface();
    EXPECT_FALSE(sensor->InWater());
    EXPECT_EQ(sensor->waterTriggersCount, 0);
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 2.5f); // kept after leaving
    sensor->Reset();
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), WaterSensor::defaultSurfaceHeight);
}

TEST_F(SensorsTest, SensorUnderAFallingBodyEntersRealWater) {
    WaterVolume("Lake", 0.0f);
    GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(0, 2, 0));
    body->AddComponent<engine::Rigidbody>();
    body->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    GameObject* feet = Create("Feet");
    feet->transform()->SetParent(body->transform(), false);
    feet->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    auto* sensor = feet->AddComponent<WaterSensor>();
    // Long enough to reach the water, yet short enough to stay in it: at 9.81 m/s² without drag
    // the body falls about 11 m, from 2 to -9, and the box ends at -10. A much longer run could
    // leave it through the bottom.
    RunFor(1.5f);
    EXPECT_TRUE(sensor->InWater());
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 0.0f);
}

TEST_F(SensorsTest, GroundRayKeepsTheHighestGroundAndLeavesWaterToTheTrigger) {
    Slab("Low", 2.0f);
    Slab("High", 3.5f);
    engine::BoxCollider* lake = WaterVolume("Lake", 1.0f);
    GameObject* object = Create("Sensor");
    object->transform()->SetPosition(Vector3(0, 4, 0));
    auto* sensor = object->AddComponent<SurfaceSensor>();
    // Both layers are in the mask, and the one ray has to see past the first hit: it meets the
    // slab tops at 3.5 and 2 before the water at 1.
    sensor->SurfaceLayerMask = (1 << kTerrain) | (1 << kWater);
    sensor->CheckingRayLenght = 10.0f;
    sensor->CheckSurface();
    EXPECT_TRUE(sensor->AboveGround());
    EXPECT_FLOAT_EQ(sensor->CurrGroundSurfaceHeight(), 3.5f);
    EXPECT_TRUE(sensor->AboveWater());
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 1.0f);

    // In water the ray changes neither the height nor the above-water state.
    sensor->OnTriggerEnter(lake);
    // Raised after the entry, so that a height taken again from the ray would show up as 1.5
    // instead of 1.
    lake->transform()->SetPosition(Vector3(0, 1.5f, 0));
    sensor->CheckSurface();
    EXPECT_FALSE(sensor->AboveWater());
    EXPECT_FLOAT_EQ(sensor->CurrWaterSurfaceHeight(), 1.0f);
}

TEST_F(SensorsTest, SinkingRagdollDrownsFourTimesASecond) {
    struct Case {
        float height;
        bool drowns;
    };
    // Records the calls in place of the inherited reaction, so drowning has no effect on the
    // entity here.
    class Drowner : public HitEntity {
    public:
        void Drowning(float waterHeight, float multiplier) override {
            calls.push_back({waterHeight, multiplier});
        }
        std::vector<std::pair<float, float>> calls;
    };
    // With the surface at 2, the level passed to Drowning is 0.4, and the two heights lie on
    // either side of it. The lower body drowns; the upper one is not called and has its IsInWater
    // flag cleared.
    for (const Case& c : {Case{0.3f, true}, Case{0.5f, false}}) {
        auto* entity = Create("Ragdoll")->AddComponent<Drowner>();
        entity->transform()->SetPosition(Vector3(0, c.height, 0));
        entity->IsInWater = true;
        auto* sensor = Create("Sensor")->AddComponent<CharacterWaterSensor>();
        sensor->Init(entity);
        sensor->waterHeight = 2.0f;
        sensor->waterTriggersCount = 1;
        RunFor(1.0f);
        if (c.drowns) {
            // One call each 0.25 s makes four in a second, or five when both ends of the second
            // are counted.
            ASSERT_GE(entity->calls.size(), 4u);
            EXPECT_LE(entity->calls.size(), 5u);
            EXPECT_NEAR(entity->calls[0].first, 0.4f, 1e-5f);
            EXPECT_FLOAT_EQ(entity->calls[0].second, 1.0f);
        } else {
            EXPECT_TRUE(entity->calls.empty());
            EXPECT_FALSE(entity->IsInWater);
        }
    }
}

TEST_F(SensorsTest, PlayerSensorAddsItsResurrectionListenerOnce) {
    auto* dieManager = Create("Die")->AddComponent<PlayerDieManager>();
    int others = 0;
    dieManager->PlayerResurrectEvent.Add([&](float) { ++others; });
    auto* player = Create("Player")->AddComponent<Game::Character::CharacterController::Player>();
    auto* sensor = Create("Feet")->AddComponent<Game::Character::PlayerSurfaceSensor>();
    sensor->player = player;
    sensor->Init();
    sensor->Init();
    // One listener belongs to this test and one to the sensor. Three would mean that the second
    // Init() added its own again, and one that Init() had thrown out the listener of others.
    EXPECT_EQ(dieManager->PlayerResurrectEvent.size(), 2u);
    dieManager->PlayerResurrectEvent.Invoke(3.0f);
    EXPECT_EQ(others, 1);
}

TEST_F(SensorsTest, CharacterSensorGreetsATalkingNpcOnlyWhileItStands) {
    Create("Pools")->AddComponent<PoolManager>();
    GameObject* npc = Create("Npc");
    auto* root = npc->AddComponent<BaseNPC>();
    auto* standing = Create("Standing")->AddComponent<BaseControllerNPC>();
    auto* walking = Create("Walking")->AddComponent<BaseControllerNPC>();
    root->Controllers = {{BaseNPC::NPCControllerType::Simple, standing},
                         {BaseNPC::NPCControllerType::Pedestrian, walking}};
    auto* voice = npc->AddComponent<TalkingObject>();
    voice->Phrases = {{TalkingObject::PhraseType::Greeting,
                       {engine::AudioClip::Create("Hello", 44100, 1, 44100)},
                       1.0f}};
    GameObject* hitBox = Create("HitBox");
    // The collider sits on a child, so the sensor has to go from the hit box up to the NPC that
    // owns the voice.
    hitBox->transform()->SetParent(npc->transform(), false);
    auto* collider = hitBox->AddComponent<engine::BoxCollider>();
    auto* sensor = Create("Sensor")->AddComponent<Game::Character::CharacterSensor>();
    // The active controller decides, not the mere presence of one: both are registered throughout.
    // No frame runs between the two trigger calls, so the switch of controller is what makes the
    // difference.
    root->ChangeController(BaseNPC::NPCControllerType::Pedestrian);
    sensor->OnTriggerEnter(collider);
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 0.0f) << "a walker does not greet";
    root->ChangeController(BaseNPC::NPCControllerType::Simple);
    sensor->OnTriggerEnter(collider);
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 2.0f) << "a voiced 1 s greeting blocks 2 s";
}

// Puts a player at the origin with ray points at 1.6 and 0.6 m, facing a wall that spans heights 0
// to 10 and has its near face at z = 0.55. Both rays therefore meet the wall at first.
class ClimbingSensorsTest : public SensorsTest {
protected:
    ClimbingSensorsTest() {
        GameObject* player = Create("Player");
        auto point = [&](const char* name, float height) {
            GameObject* p = Create(name);
            p->transform()->SetParent(player->transform(), false);
            p->transform()->SetLocalPosition(Vector3(0, height, 0));
            return p->transform();
        };
        sensors = player->AddComponent<ClimbingSensors>();
        sensors->TopPoint = point("Top", 1.6f);
        sensors->BottomPoint = point("Bottom", 0.6f);
        sensors->playerTransform = player->transform();
        sensors->HookLayerMask = 1 << kTerrain;
        wall = Create("Wall");
        wall->SetLayer(kTerrain);
        wall->transform()->SetPosition(Vector3(0, 5, 0.8f));
        wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4, 10, 0.5f));
    }
    // Each call counts as one check and can use up a bridged gap, so extra calls would change the
    // outcome.
    bool Check() {
        bool hasWall = false;
        bool climbToTop = false;
        sensors->CheckWall(hasWall, climbToTop);
        return hasWall;
    }
    ClimbingSensors* sensors = nullptr;
    GameObject* wall = nullptr;
};

// A lost wall is still reported for ten checks. Seeing it again does not restart the count: three
// before and seven after make ten, and the next one fails and sets timer back to 0. No frames run
// in between, so the time limit plays no part.
TEST_F(ClimbingSensorsTest, WallGapsAreBridgedTenChecksInAll) {
    EXPECT_TRUE(Check());
    wall->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Check()) << i;
    }
    wall->SetActive(true);
    EXPECT_TRUE(Check());
    wall->SetActive(false);
    for (int i = 3; i < 10; ++i) {
        EXPECT_TRUE(Check()) << i; // the bridged count goes on from 3
    }
    EXPECT_FALSE(Check());
    EXPECT_EQ(sensors->timer, 0);
}

TEST_F(ClimbingSensorsTest, ATopEdgeOrAPauseOrAJumpOffEndTheWall) {
    bool hasWall = false;
    bool climbToTop = false;
    // The wall's centre at -3.9 plus half its height of 10 gives the top at 1.1, between the
    // points at 0.6 and 1.6.
    wall->transform()->SetPosition(Vector3(0, -3.9f, 0.8f)); // top at 1.1 m: only the lower ray
    Step();
    sensors->CheckWall(hasWall, climbToTop);
    EXPECT_FALSE(hasWall);
    EXPECT_TRUE(climbToTop);

    wall->transform()->SetPosition(Vector3(0, 5, 0.8f));
    Step();
    EXPECT_TRUE(Check());
    RunFor(0.6f);
    wall->SetActive(false);
    EXPECT_FALSE(Check()); // more than 0.5 s since the last check: nothing to bridge
    wall->SetActive(true);

    // The wall is active again here, so the failed check comes from the jump-off block alone,
    // which is over by 1.1 s.
    sensors->DisableSensorsForJumpOffTheWall();
    EXPECT_FALSE(Check());
    RunFor(1.1f);
    EXPECT_TRUE(Check());
}

} // namespace
